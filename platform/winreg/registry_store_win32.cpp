// SPDX-License-Identifier: GPL-3.0-or-later
// The registry on Windows: the Win32 calls, with names and texts converted between UTF-8 and
// UTF-16 at this edge.
#include <windows.h>

#include "platform/winreg/registry_store.h"

namespace zantrix {

namespace {

// Converts in two passes: the first call asks only for the UTF-16 length and the second fills a
// buffer of that size. The length is passed explicitly, so no NUL is converted, and callers get
// the terminator from c_str(). Empty text returns at once so no zero-length conversion is
// requested.
std::wstring Wide(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

// The same two-pass sizing in the other direction. length is the character count the registry
// calls report, which leaves out the terminating NUL.
std::string Narrow(const wchar_t* text, std::size_t length) {
    if (length == 0) {
        return {};
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), n, nullptr,
                        nullptr);
    return out;
}

// Predefined handles are sign-extended values: casting to LONG first makes 0x80000000 negative, so
// on a 64-bit build it widens to 0xFFFFFFFF80000000, the same bits as the HKEY_CLASSES_ROOT that
// windows.h defines.
HKEY RootHandle(std::uint32_t root) {
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
}

}  // namespace

// A non-null state_ means key holds a handle that still needs RegCloseKey.
struct RegistryKey::State {
    HKEY key = nullptr;
};

RegistryKey::RegistryKey() = default;
RegistryKey::~RegistryKey() {
    Close();
}
// Moving the unique_ptr leaves the source empty, so its destructor closes nothing.
RegistryKey::RegistryKey(RegistryKey&&) noexcept = default;
// The current handle is closed before it is replaced, because State does not close it itself. The
// self check keeps a key from closing the handle it is about to keep.
RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
    if (this != &other) {
        Close();
        state_ = std::move(other.state_);
    }
    return *this;
}

// Any key already held is closed first. On failure the object stays closed, and the Win32 status
// is passed back unchanged.
long RegistryKey::Open(std::uint32_t root, std::string_view path, std::uint32_t access) {
    Close();
    HKEY key = nullptr;
    const LONG status = RegOpenKeyExW(RootHandle(root), Wide(path).c_str(), 0, access, &key);
    if (status == ERROR_SUCCESS) {
        state_ = std::make_unique<State>(State{key});
    }
    return status;
}

long RegistryKey::Create(std::uint32_t root, std::string_view path) {
    Close();
    HKEY key = nullptr;
    // The key is always asked for with kKeyReadWrite, whatever the caller later does with it;
    // whether it was created or only opened is not reported.
    const LONG status =
        RegCreateKeyExW(RootHandle(root), Wide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        kKeyReadWrite, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        state_ = std::make_unique<State>(State{key});
    }
    return status;
}

void RegistryKey::Close() noexcept {
    if (state_) {
        RegCloseKey(state_->key);
        state_.reset();
    }
}

bool RegistryKey::IsOpen() const noexcept {
    return state_ != nullptr;
}

long RegistryKey::QueryValue(std::string_view name, RegistryValue& value) const {
    if (!state_) {
        return ERROR_INVALID_HANDLE;
    }
    const std::wstring wide = Wide(name);
    // The first call sizes the data and the second reads it. If the value grows in between,
    // ERROR_MORE_DATA starts the pair again with the new size.
    for (;;) {
        DWORD type = 0;
        DWORD size = 0;
        LONG status = RegQueryValueExW(state_->key, wide.c_str(), nullptr, &type, nullptr, &size);
        if (status != ERROR_SUCCESS) {
            return status;
        }
        value.data.assign(size, 0);
        status =
            RegQueryValueExW(state_->key, wide.c_str(), nullptr, &type, value.data.data(), &size);
        if (status == ERROR_MORE_DATA) {
            continue;  // the value grew between the two calls
        }
        if (status == ERROR_SUCCESS) {
            value.type = type;
            // The size reported by the second call can be smaller than the buffer when the value
            // shrank between the calls.
            value.data.resize(size);
        }
        return status;
    }
}

long RegistryKey::SetValue(std::string_view name, const RegistryValue& value) {
    if (!state_) {
        return ERROR_INVALID_HANDLE;
    }
    return RegSetValueExW(state_->key, Wide(name).c_str(), 0, value.type, value.data.data(),
                          static_cast<DWORD>(value.data.size()));
}

long RegistryKey::DeleteValue(std::string_view name) {
    if (!state_) {
        return ERROR_INVALID_HANDLE;
    }
    return RegDeleteValueW(state_->key, Wide(name).c_str());
}

long RegistryKey::ValueNames(std::vector<std::string>& names) const {
    names.clear();
    if (!state_) {
        return ERROR_INVALID_HANDLE;
    }
    DWORD longest = 0;
    // longest is the longest value name in characters without its NUL, hence the extra character
    // in buffer and length.
    LONG status = RegQueryInfoKeyW(state_->key, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, &longest, nullptr, nullptr, nullptr);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    std::wstring buffer(longest + 1, L'\0');
    for (DWORD index = 0;; ++index) {
        // length must be reset on every pass because RegEnumValueW overwrites it with the name's
        // length. The loop stops at the first status other than success, which is
        // ERROR_NO_MORE_ITEMS after the last value.
        DWORD length = longest + 1;
        status = RegEnumValueW(state_->key, index, buffer.data(), &length, nullptr, nullptr,
                               nullptr, nullptr);
        if (status != ERROR_SUCCESS) {
            break;
        }
        names.push_back(Narrow(buffer.data(), length));
    }
    return ERROR_SUCCESS;
}

long RegistryKey::SubKeyNames(std::vector<std::string>& names) const {
    names.clear();
    if (!state_) {
        return ERROR_INVALID_HANDLE;
    }
    // Registry key names are at most 255 characters, so 256 leaves room for the NUL.
    wchar_t buffer[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = 256;
        if (RegEnumKeyExW(state_->key, index, buffer, &length, nullptr, nullptr, nullptr,
                          nullptr) != ERROR_SUCCESS) {
            break;
        }
        names.push_back(Narrow(buffer, length));
    }
    return ERROR_SUCCESS;
}

long RegistryDeleteKey(std::uint32_t root, std::string_view path) {
    return RegDeleteKeyW(RootHandle(root), Wide(path).c_str());
}

}  // namespace zantrix
