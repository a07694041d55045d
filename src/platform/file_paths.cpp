// Data file names looked up without regard to case, a component at a time.
#include "platform/file_paths.h"

#include <dirent.h>
#include <string_view>
#include <strings.h>
#include <sys/stat.h>

namespace
{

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
