// The files a run writes, and what is said when one cannot be written.
#include "programs/output_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// "out/a.gif" gives "out", "a.gif" gives "." and "/a.gif" gives "/", where the plain substr would
// give an empty name.
std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool isFolder(const std::string& path)
{
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string outputProblem(const std::string& path, bool renamedIntoPlace)
{
    std::string folder = folderOf(path);
    if (!isFolder(folder))
        return "no folder '" + folder + "'";
    struct stat info = {};
    // A failed stat is taken as a file that does not exist yet, which is no obstacle.
    if (::stat(path.c_str(), &info) != 0)
        return {};
    if (S_ISDIR(info.st_mode))
        return "it is a folder";
    if (renamedIntoPlace && !S_ISREG(info.st_mode))
        return "it is not a regular file";
    return {};
}

std::string writeFailure(const std::string& path, int error)
{
    // The path is looked at again first, as a missing folder says more than an errno. A device is
    // no problem here, so its own error is told.
    std::string problem = outputProblem(path, false);
    if (!problem.empty())
        return problem;
    return error != 0 ? std::strerror(error) : "it could not be written";
}

OutputFile::~OutputFile()
{
    close();
}

bool OutputFile::open(const std::string& path)
{
    close();
    error_ = 0;
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        error_ = errno;
        return false;
    }
    setp(kept_.data(), kept_.data() + kept_.size());
    return true;
}

bool OutputFile::close()
{
    // A second close repeats the first one's result, and one after a failed open gives false.
    if (fd_ < 0)
        return error_ == 0;
    writeKept();
    if (::close(fd_) != 0 && error_ == 0)
        error_ = errno;
    fd_ = -1;
    // With no room to put characters, later output reaches overflow, which refuses it while no
    // file is open.
    setp(nullptr, nullptr);
    return error_ == 0;
}

// After a failure the rest is dropped: the file is lost already, and the run goes on.
bool OutputFile::writeKept()
{
    const char* at = pbase();
    while (error_ == 0 && at < pptr()) {
        // One write may take only part: of 65536 bytes it may take 4096, and the loop goes on with
        // the other 61440.
        ssize_t written = ::write(fd_, at, size_t(pptr() - at));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            error_ = written < 0 ? errno : EIO;
        else
            at += written;
    }
    setp(kept_.data(), kept_.data() + kept_.size());
    return error_ == 0;
}

OutputFile::int_type OutputFile::overflow(int_type c)
{
    if (fd_ < 0 || !writeKept())
        return traits_type::eof();
    // The buffer was just emptied, so there is room for c. A call with eof only writes out, and
    // not_eof keeps its success from looking like a failure.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int OutputFile::sync()
{
    return fd_ >= 0 && writeKept() ? 0 : -1;
}
