// Whole files in and out, and bounds-checked little-endian reading.
#include "platform/binary_io.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/file_paths.h"

namespace
{
uint64_t writtenFiles = 0;
}

std::vector<uint8_t> readFileBytes(const std::string& name, size_t limit)
{
    std::vector<uint8_t> bytes;
    std::FILE* file = std::fopen(readPath(name).c_str(), "rb");
    if (!file)
        return bytes;
    uint8_t chunk[65536];
    while (bytes.size() < limit) {
        size_t want = std::min(sizeof chunk, limit - bytes.size());
        size_t got = std::fread(chunk, 1, want, file);
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < want)
            break;
    }
    std::fclose(file);
    return bytes;
}

bool writeFileBytes(const std::string& name, std::span<const uint8_t> bytes, FileWriter write)
{
    std::string path = writePath(name);
    if (path.empty())
        return false;
    std::string temporary = path + ".part";
    // Made new: one left by a crash, or a link planted in its place, is never written through.
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    bool ok = write(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = ok && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    if (ok)
        ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        std::remove(temporary.c_str());
    else
        ++writtenFiles;
    return ok;
}

uint64_t filesWritten()
{
    return writtenFiles;
}

void ByteReader::copy(size_t at, std::span<uint8_t> out) const
{
    size_t available = at < bytes_.size() ? bytes_.size() - at : 0;
    size_t n = std::min(available, out.size());
    std::copy_n(bytes_.begin() + std::ptrdiff_t(at < bytes_.size() ? at : 0), n, out.begin());
    std::fill(out.begin() + std::ptrdiff_t(n), out.end(), 0);
}
