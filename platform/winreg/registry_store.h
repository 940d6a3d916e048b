// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zantrix {

// The registry as the program's registry code sees it, one key handle at a time. On Windows it is
// the Win32 registry; elsewhere it is the registry of the user's Wine prefix ($WINEPREFIX, else
// ~/.wine), kept in its text hive files: system.reg for the local machine (the classes root is
// its Software\Classes), user.reg for the current user, userdef.reg for the users' ".Default"
// key. Without a prefix nothing can be opened; a prefix is never created.
//
// Names and texts are UTF-8; value data is exchanged as Windows holds it (strings as UTF-16LE with
// their terminating NUL). Every call answers with a Win32 status code.

// The predefined root keys, by their standard handle values.
inline constexpr std::uint32_t kHKeyClassesRoot = 0x80000000;
inline constexpr std::uint32_t kHKeyCurrentUser = 0x80000001;
inline constexpr std::uint32_t kHKeyLocalMachine = 0x80000002;
inline constexpr std::uint32_t kHKeyUsers = 0x80000003;

// Access rights a key is opened with (Windows checks them; the hive files need not).
inline constexpr std::uint32_t kKeyQueryValue = 0x0001;
inline constexpr std::uint32_t kKeyEnumerateSubKeys = 0x0008;
inline constexpr std::uint32_t kKeyReadWrite =
    0x003F;  // query, set, create, enumerate, notify, link

// Win32 status codes the calls answer with.
inline constexpr long kRegSuccess = 0;
inline constexpr long kRegFileNotFound = 2;
inline constexpr long kRegAccessDenied = 5;
inline constexpr long kRegInvalidHandle = 6;
inline constexpr long kRegInvalidData = 13;
inline constexpr long kRegInvalidParameter = 87;
inline constexpr long kRegMoreData = 234;
inline constexpr long kRegBadDatabase = 1009;  // the hive file is not a registry text
inline constexpr long kRegIoFailed = 1016;     // reading or writing the hive file failed
inline constexpr long kRegKeyDeleted = 1018;

struct RegistryValue {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
};

// One open key. It is closed by Close() or when the object goes away, so a key opened inside a
// routine is closed whichever way the routine is left.
class RegistryKey {
  public:
    RegistryKey();
    ~RegistryKey();
    RegistryKey(RegistryKey&&) noexcept;
    RegistryKey& operator=(RegistryKey&&) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Opens an existing key below a root key.
    long Open(std::uint32_t root, std::string_view path, std::uint32_t access);
    // Opens the key, creating it and any missing keys above it first (non-volatile, no class).
    long Create(std::uint32_t root, std::string_view path);
    void Close() noexcept;
    bool IsOpen() const noexcept;

    long QueryValue(std::string_view name, RegistryValue& value) const;
    long SetValue(std::string_view name, const RegistryValue& value);
    long DeleteValue(std::string_view name);
    // The names of the key's values (the default value as "") and of its sub-keys.
    long ValueNames(std::vector<std::string>& names) const;
    long SubKeyNames(std::vector<std::string>& names) const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Deletes a key that has no sub-keys.
long RegistryDeleteKey(std::uint32_t root, std::string_view path);

}  // namespace zantrix
