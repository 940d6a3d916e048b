#include "platform/help/robohelp_csh.h"

#include <algorithm>
#include <string_view>

namespace zantrix {

namespace {

bool EndsWithChm(const std::string& path) {
    constexpr std::string_view kExtension = ".chm";
    if (path.size() < kExtension.size()) {
        return false;
    }
    return std::equal(
        kExtension.begin(), kExtension.end(), path.end() - kExtension.size(),
        [](char e, char c) { return e == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
}

}  // namespace

bool RoboHelp_CSH::RH_ShowHelp(QWidget* owner, const std::string& helpFile, unsigned command,
                               std::uintptr_t data) {
    if (!EndsWithChm(helpFile)) {
        return false;
    }
    return HtmlHelp(owner, helpFile, command, data) != nullptr;
}

}  // namespace zantrix
