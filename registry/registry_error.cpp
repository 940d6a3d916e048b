// SPDX-License-Identifier: GPL-3.0-or-later
#include "registry/registry_error.h"

#include <filesystem>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zantrix {

// The description becomes what(), which Description() returns; the number and source are kept
// beside it.
RegistryError::RegistryError(std::int32_t number, std::string source,
                             const std::string& description)
    : std::runtime_error(description), number_(number), source_(std::move(source)) {}

std::string ExecutableBaseName() {
#ifdef _WIN32
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    // A length of 0 means failure, and a length of MAX_PATH means the path was cut short. Both
    // give an empty name rather than a wrong one.
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    const std::filesystem::path program(std::wstring(buffer, length));
#else
    std::error_code error;
    // On other systems the path comes from the /proc/self/exe link; any error gives an empty name.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
#endif
    // stem() drops the directory and the last extension. The UTF-8 bytes are copied into a
    // std::string, so "zantrix.exe" gives "zantrix".
    const std::u8string stem = program.stem().u8string();
    return std::string(stem.begin(), stem.end());
}

}  // namespace zantrix
