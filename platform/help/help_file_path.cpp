#include "platform/help/help_file_path.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "platform/prefix/wine_prefix.h"

namespace zantrix {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

// `name` inside `folder`: the entry of that exact name when it exists, else the first entry whose
// name differs only in letter case, else the name as given.
std::filesystem::path ChildNoCase(const std::filesystem::path& folder, const std::string& name) {
    std::error_code error;
    if (std::filesystem::exists(folder / name, error)) {
        return folder / name;
    }
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (EqualsNoCase(it->path().filename().string(), name)) {
            return it->path();
        }
    }
    return folder / name;
}

std::vector<std::string> Components(std::string_view path) {
    std::vector<std::string> components;
    std::string part;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!part.empty()) {
                components.push_back(std::move(part));
            }
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) {
        components.push_back(std::move(part));
    }
    return components;
}

}  // namespace

std::filesystem::path HelpFileHostPath(std::string_view path) {
#ifdef _WIN32
    return std::filesystem::path(std::string(path));
#else
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (!drive) {
        std::string host(path);
        std::replace(host.begin(), host.end(), '\\', '/');
        return host;
    }
    std::filesystem::path host =
        WinePrefixPath() / "dosdevices" / (std::string(1, Lower(path[0])) + ":");
    for (const std::string& component : Components(path.substr(2))) {
        host = ChildNoCase(host, component);
    }
    return host;
#endif
}

}  // namespace zantrix
