// Data file names looked up without regard to case, a component at a time, over the game's folders.
#include "platform/file_paths.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <dirent.h>
#include <string_view>
#include <strings.h>
#include <sys/stat.h>

namespace
{

// Set once at start-up, before any file is opened.
FileFolders folders;

// Numbers past this are ignored, so the count can never overflow in a run.
constexpr int32_t MAX_FILE_NUMBER = 999'999'999;

bool exists(const std::string& path)
{
    struct stat info {
    };
    return ::stat(path.c_str(), &info) == 0;
}

// The entry of `folder` that matches `component` without regard to case, or the
// component itself.
std::string matchComponent(const std::string& folder, const std::string& component)
{
    if (exists(folder + "/" + component))
        return component;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return component;
    std::string found = component;
    while (dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, component.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

bool isAbsolute(const std::string& name)
{
    return !name.empty() && name[0] == '/';
}

// The number in NAME when it is PREFIX N SUFFIX, else 0.
int32_t fileNumber(std::string_view name, const std::string& prefix, const std::string& suffix)
{
    if (name.size() <= prefix.size() + suffix.size()
        || ::strncasecmp(name.data(), prefix.c_str(), prefix.size()) != 0
        || ::strcasecmp(name.data() + name.size() - suffix.size(), suffix.c_str()) != 0)
        return 0;
    std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    int32_t number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (ec != std::errc {} || end != digits.data() + digits.size() || number > MAX_FILE_NUMBER)
        return 0;
    return number;
}

} // namespace

std::string resolvePath(const std::string& name)
{
    if (name.empty() || exists(name))
        return name;
    std::string resolved = name[0] == '/' ? "/" : "";
    std::string_view rest = name;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string component(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view {} : rest.substr(slash + 1);
        if (component.empty() || component == ".")
            continue;
        std::string match = matchComponent(resolved.empty() ? "." : resolved, component);
        if (!resolved.empty() && resolved.back() != '/')
            resolved += '/';
        resolved += match;
    }
    return resolved;
}

void useFileFolders(FileFolders chosen)
{
    folders = std::move(chosen);
}

const FileFolders& fileFolders()
{
    return folders;
}

std::string readPath(const std::string& name)
{
    if (isAbsolute(name) || folders.search.empty())
        return resolvePath(name);
    for (const std::string& folder : folders.search) {
        std::string path = resolvePath(folder + name);
        if (exists(path))
            return path;
    }
    return resolvePath(folders.search.back() + name);
}

std::string writePlace(const std::string& name)
{
    if (isAbsolute(name))
        return resolvePath(name);
    return folders.writes ? resolvePath(folders.write + name) : "";
}

std::string writePath(const std::string& name)
{
    std::string path = writePlace(name);
    size_t slash = path.rfind('/');
    if (!isAbsolute(name) && !folders.write.empty() && slash != std::string::npos
        && !makeFolders(path.substr(0, slash)))
        return "";
    return path;
}

bool makeFolders(const std::string& folder)
{
    if (folder.empty())
        return true;
    // Each folder on the way, the last one included.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        if (::mkdir(folder.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    // EEXIST says nothing of what is there: a file by the name is no folder.
    struct stat info {
    };
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

int32_t nextFileNumber(const std::string& prefix, const std::string& suffix)
{
    int32_t highest = 0;
    DIR* dir = folders.writes ? ::opendir(folders.write.empty() ? "." : folders.write.c_str()) : nullptr;
    if (!dir)
        return 1;
    while (dirent* entry = ::readdir(dir))
        highest = std::max(highest, fileNumber(entry->d_name, prefix, suffix));
    ::closedir(dir);
    return highest + 1;
}
