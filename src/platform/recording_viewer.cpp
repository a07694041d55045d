/*
 * Plays a recording through whichever viewer function is installed, or answers that there is none.
 * The viewer defined here runs this same executable again as a child with --replay and waits for
 * it to end. Both report by string, empty when the viewer succeeded.
 */
#include "platform/recording_viewer.h"

#include <cerrno>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

RecordingViewer installed = nullptr;

std::string thisProgram()
{
    std::vector<char> path(4096);
    ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), size_t(length)) : std::string();
}

} // namespace

void installRecordingViewer(RecordingViewer viewer)
{
    installed = viewer;
}

std::string watchRecording(const std::string& path)
{
    if (!installed)
        return "no viewer here: niblo --replay plays it";
    return installed(path);
}

std::string watchInThisProgram(const std::string& path)
{
    const std::string program = thisProgram();
    if (program.empty())
        return "this program cannot be found to play it";
    std::string option = "--replay";
    std::string file = path;
    // Made before the fork, so that the child has only execv left to call.
    std::vector<char*> arguments { const_cast<char*>(program.c_str()), option.data(), file.data(), nullptr };
    pid_t child = ::fork();
    if (child < 0)
        return std::string("cannot start the viewer: ") + std::strerror(errno);
    if (child == 0) {
        ::execv(program.c_str(), arguments.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return std::string("the viewer was lost: ") + std::strerror(errno);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    // A child ended by a signal has no exit status, so signal 9 is shown as 137; 127 is what the
    // child gives when execv fails.
    return "the viewer could not play it (status "
        + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) + ")";
}
