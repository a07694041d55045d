#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

// The only place that turns files into bytes and bytes into numbers. Reads past
// the end give zero, so a loader never has to trust a length it was told.

// The largest file any loader looks at; the game's own files are far smaller.
constexpr size_t MAX_DATA_FILE = 16u << 20;

// A file as a loader sees it: its bytes, or what kept them from being read.
struct FileBytes {
    std::string path; // where the name led
    std::vector<uint8_t> bytes; // at most the limit asked for
    bool found = false; // something is there by that name
    bool cut = false; // the file goes on past the limit
    std::string problem; // why it was not read ("is not a regular file"); "" when it was or is missing
};

// Only a regular file is read: a folder, a FIFO or a device by the name is refused
// at once, never waited on, so a loader can take any name it is given.
// A link by the name is followed, or (REFUSE) refused as not a regular file.
enum class Links { FOLLOW, REFUSE };
FileBytes readFileChecked(const std::string& name, size_t limit = MAX_DATA_FILE, Links links = Links::FOLLOW);
// Where data files still arrive while the game runs (a page streams them in), a
// file not there yet is waited for: the wait returns true once something new has
// come, false when nothing more that could be the file is on its way.
using MissingFileWait = bool (*)(const std::string& name);
void setMissingFileWait(MissingFileWait wait);
// The file at `path` open for reading (a descriptor) when it is a regular file,
// else -1 with `file`'s found and problem saying why.
int openRegular(const std::string& path, FileBytes& file, Links links = Links::FOLLOW);
// The same check for a reader that goes through a file piece by piece: the file at
// `path`, open for reading, when it is a regular file; else nullptr.
std::FILE* openRegularFile(const std::string& path);
// The file's bytes (at most `limit`), or nothing when it cannot be read.
std::vector<uint8_t> readFileBytes(const std::string& name, size_t limit = MAX_DATA_FILE);
// How bytes reach an open file: std::fwrite, or a test's writer that fails.
using FileWriter = size_t (*)(const void* data, size_t size, size_t count, std::FILE* file);

// Writes a temporary file beside the target, flushes it to the disk and renames it
// over the target, so a crash, a full disk or a closed window never leaves the
// target empty or half-written: on any failure the old file stays as it was.
bool writeFileBytes(const std::string& name, std::span<const uint8_t> bytes, FileWriter write = std::fwrite);
// How many files writeFileBytes has written whole since the program started: a
// backend that keeps files elsewhere (a browser's storage) saves them when it moves.
uint64_t filesWritten();

class ByteReader
{
public:
    explicit ByteReader(std::span<const uint8_t> bytes)
        : bytes_(bytes)
    {
    }
    size_t size() const { return bytes_.size(); }
    uint8_t u8(size_t at) const { return at < bytes_.size() ? bytes_[at] : 0; }
    uint16_t u16(size_t at) const { return uint16_t(u8(at) | u8(at + 1) << 8); }
    uint32_t u32(size_t at) const { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; }
    int32_t i32(size_t at) const { return int32_t(u32(at)); }
    uint64_t u64(size_t at) const { return uint64_t(u32(at)) | uint64_t(u32(at + 4)) << 32; }
    // Copies bytes [at, at + out.size()) into out, zero where the input ends.
    void copy(size_t at, std::span<uint8_t> out) const;

private:
    std::span<const uint8_t> bytes_;
};

// Reads forward through bytes, for formats read from start to end: a read past
// the end fails, gives zero, and leaves every later read failed too.
class ByteCursor
{
public:
    explicit ByteCursor(std::span<const uint8_t> bytes)
        : bytes_(bytes)
    {
    }
    bool ok() const { return ok_; }
    size_t at() const { return at_; }
    bool atEnd() const { return at_ == bytes_.size(); }
    uint8_t u8() { return has(1) ? ByteReader(bytes_).u8(advance(1)) : 0; }
    uint16_t u16() { return has(2) ? ByteReader(bytes_).u16(advance(2)) : 0; }
    uint32_t u32() { return has(4) ? ByteReader(bytes_).u32(advance(4)) : 0; }
    uint64_t u64() { return has(8) ? ByteReader(bytes_).u64(advance(8)) : 0; }
    // The next `count` bytes; empty, and failed, when fewer are left.
    std::span<const uint8_t> take(size_t count)
    {
        return has(count) ? bytes_.subspan(advance(count), count) : std::span<const uint8_t> {};
    }

private:
    bool has(size_t count)
    {
        ok_ = ok_ && count <= bytes_.size() - at_;
        return ok_;
    }
    size_t advance(size_t count)
    {
        at_ += count;
        return at_ - count;
    }
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

class ByteWriter
{
public:
    void u8(uint8_t v) { bytes_.push_back(v); }
    void u16(uint16_t v) { u8(uint8_t(v)), u8(uint8_t(v >> 8)); }
    void u32(uint32_t v) { u16(uint16_t(v)), u16(uint16_t(v >> 16)); }
    void i32(int32_t v) { u32(uint32_t(v)); }
    void u64(uint64_t v) { u32(uint32_t(v)), u32(uint32_t(v >> 32)); }
    void bytes(std::span<const uint8_t> v) { bytes_.insert(bytes_.end(), v.begin(), v.end()); }
    void fill(size_t count, uint8_t v) { bytes_.insert(bytes_.end(), count, v); }
    const std::vector<uint8_t>& data() const { return bytes_; }
    std::vector<uint8_t>& data() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};
