// Whole files in and out, and bounds-checked little-endian reading.
#include "platform/binary_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_paths.h"

namespace
{

// Reads go through openRegular, which lets only regular files by, and then a loop that stops at
// the caller's limit; writes fill a temporary file and rename it over the target. The count of
// finished writes and the wait for missing files are shared by the whole program.
uint64_t writtenFiles = 0;
MissingFileWait missingFileWait = nullptr;

} // namespace

int openRegular(const std::string& path, FileBytes& file, Links links)
{
    // Non-blocking, or a FIFO by the name would hold the game until a writer came.
    int fd = ::open(path.c_str(),
        O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (links == Links::REFUSE ? O_NOFOLLOW : 0));
    if (fd < 0) {
        // ENOTDIR is missing too: part of the path is no folder, so nothing can lie beneath it.
        // After any other error, such as EACCES, found is true and readFileChecked does not wait.
        file.found = errno != ENOENT && errno != ENOTDIR;
        if (file.found)
            file.problem = std::string("cannot be opened (") + std::strerror(errno) + ")";
        return -1;
    }
    file.found = true;
    struct stat info {
    };
    // Asked of the open descriptor, not the path, so the file checked is the file read even if the
    // name changes hands meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        file.problem = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

std::FILE* openRegularFile(const std::string& path)
{
    FileBytes unused;
    int fd = openRegular(path, unused);
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    // Once fdopen succeeds the stream owns the descriptor; only its failure leaves one to close
    // here.
    if (fd >= 0 && !file)
        ::close(fd);
    return file;
}

void setMissingFileWait(MissingFileWait wait)
{
    missingFileWait = wait;
}

FileBytes readFileChecked(const std::string& name, size_t limit, Links links)
{
    FileBytes file;
    int fd = -1;
    do {
        // Each try starts from an empty result and looks the path up again, so nothing of a failed
        // try is left over.
        file = FileBytes {};
        file.path = readPath(name);
        fd = openRegular(file.path, file, links);
    } while (fd < 0 && !file.found && missingFileWait && missingFileWait(name));
    if (fd < 0)
        return file;
    uint8_t chunk[65536];
    for (;;) {
        // The bytes never outgrow the limit, so the subtraction cannot wrap. With a limit of
        // 100000, a longer file gives at most 65536, then 34464, then the one-byte probe.
        size_t want = std::min(sizeof chunk, limit - file.bytes.size());
        // One byte past the limit, to tell a file that ends there from one that goes on.
        ssize_t got = ::read(fd, chunk, want == 0 ? 1 : want);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            file.problem = std::string("cannot be read (") + std::strerror(errno) + ")";
            // A failed read gives no bytes at all, so a loader cannot take the first part for the
            // whole.
            file.bytes.clear();
            break;
        }
        if (want == 0) {
            file.cut = got > 0;
            break;
        }
        file.bytes.insert(file.bytes.end(), chunk, chunk + got);
        if (got == 0)
            break;
    }
    ::close(fd);
    return file;
}

std::vector<uint8_t> readFileBytes(const std::string& name, size_t limit)
{
    return readFileChecked(name, limit).bytes;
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
    // fwrite may not be handed the null data of an empty span.
    bool ok = bytes.empty() || write(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The stream's buffer goes to the system first, then the system's to the disk, both before the
    // rename puts the new file in the old one's place.
    ok = ok && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    // fclose stands first so that it runs even after a failure.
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
    // Past the end nothing is available and the rest is zeros: with 10 bytes, 4 asked for at 8
    // give two bytes and two zeros.
    size_t available = at < bytes_.size() ? bytes_.size() - at : 0;
    size_t n = std::min(available, out.size());
    std::copy_n(bytes_.begin() + std::ptrdiff_t(at < bytes_.size() ? at : 0), n, out.begin());
    std::fill(out.begin() + std::ptrdiff_t(n), out.end(), 0);
}
