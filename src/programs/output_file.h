#pragma once
#include <array>
#include <streambuf>
#include <string>

// Why `path` cannot take the file a run writes: its folder is missing, it is a
// folder, or, for a file written whole and renamed into place, something other than
// a regular file (a rename would replace a device); empty when nothing is in the way.
std::string outputProblem(const std::string& path, bool renamedIntoPlace);

// Why writing `path` failed with `error` (an errno, 0 when none was given).
std::string writeFailure(const std::string& path, int error);

// A file written a stream at a time (the trace) that remembers why its first write
// failed: std::ofstream only says that one did, and a full disk often shows only
// when the last of it is flushed.
class OutputFile final : public std::streambuf
{
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() override;

    // Opens `path` afresh; false with error() set.
    bool open(const std::string& path);
    bool isOpen() const { return fd_ >= 0; }
    // Writes out what is kept and closes; false when any write failed.
    bool close();
    // The errno of the first failure, 0 while none.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool writeKept();

    std::array<char, 1 << 16> kept_ {};
    int fd_ = -1;
    int error_ = 0;
};
