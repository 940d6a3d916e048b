// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture computer's registry on Windows: the hive texts loaded into the real registry below
// a key made for the test, the predefined keys pointed at it. Written with the Win32 calls
// themselves, not with the store under test.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/hive/hive_document.h"
#include "registry/tests/fixture_registry.h"
#include "testsupport/environment.h"

namespace zantrix::testing {

namespace {

constexpr const char* kBaseVariable = "ZANTRIX_TEST_REGISTRY";
const std::wstring kParent = L"Software\\Zantrix Tests";

const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

HKEY CreateKey(HKEY parent, const std::wstring& path) {
    HKEY key = nullptr;
    const LSTATUS status =
        RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) {
        throw std::runtime_error("fixture registry: cannot create a key (" +
                                 std::to_string(status) + ")");
    }
    return key;
}

// Writes the key at `path` of the hive, its values and everything below it, into `target`.
void Load(HKEY target, const hive::Document& hive, const hive::KeyPath& path) {
    for (const std::u16string& name : hive.ValueNames(path)) {
        const hive::ValueData value = *hive.FindValue(path, name);
        const LSTATUS status = RegSetValueExW(target, Wide(name), 0, value.type, value.bytes.data(),
                                              static_cast<DWORD>(value.bytes.size()));
        if (status != ERROR_SUCCESS) {
            throw std::runtime_error("fixture registry: cannot write a value");
        }
    }
    for (const std::u16string& name : hive.SubKeyNames(path)) {
        const HKEY child = CreateKey(target, reinterpret_cast<const wchar_t*>(name.c_str()));
        hive::KeyPath below = path;
        below.push_back(name);
        Load(child, hive, below);
        RegCloseKey(child);
    }
}

void LoadHive(const std::wstring& where, const std::string& text) {
    const HKEY key = CreateKey(HKEY_CURRENT_USER, where);
    Load(key, hive::Document::Parse(text), {});
    RegCloseKey(key);
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());  // the key names made here are ASCII
}

// Every key below `key` with its values, in the order the registry lists them.
void Dump(HKEY key, const std::wstring& path, std::string& out) {
    out += "[" + Narrow(path) + "]\n";
    wchar_t name[16384];
    std::vector<BYTE> data(1 << 16);
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = 16384;
        DWORD size = static_cast<DWORD>(data.size());
        DWORD type = 0;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data.data(), &size) !=
            ERROR_SUCCESS) {
            break;
        }
        char line[32];
        std::snprintf(line, sizeof line, "\"=%lu:", static_cast<unsigned long>(type));
        out += "\"" + Narrow(std::wstring(name, nameLength)) + line;
        for (DWORD i = 0; i < size; ++i) {
            std::snprintf(line, sizeof line, "%02x", data[i]);
            out += line;
        }
        out += "\n";
    }
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = 256;
        if (RegEnumKeyExW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        const std::wstring child(name, nameLength);
        HKEY sub = nullptr;
        if (RegOpenKeyExW(key, child.c_str(), 0, KEY_READ, &sub) == ERROR_SUCCESS) {
            Dump(sub, path + L"\\" + child, out);
            RegCloseKey(sub);
        }
    }
}

// The predefined keys and where each points below the fixture's key.
struct Override {
    HKEY predefined;
    const wchar_t* below;
};
const Override kOverrides[] = {
    {HKEY_LOCAL_MACHINE, L"\\Machine"},
    {HKEY_CLASSES_ROOT, L"\\Machine\\Software\\Classes"},
    {HKEY_USERS, L"\\Users"},
    {HKEY_CURRENT_USER, L"\\Users\\S-1-5-21-0-0-0-1000"},
};

}  // namespace

FixtureRegistry::FixtureRegistry() {
    if (const char* inherited = std::getenv(kBaseVariable); inherited && *inherited) {
        const std::string text(inherited);
        base_.assign(text.begin(), text.end());
    } else {
        static std::atomic<int> count{0};
        base_ = kParent + L"\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++count);
        RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str());  // a leftover of a killed run
        owner_ = true;
        LoadHive(base_ + L"\\Machine", kSystemReg);
        LoadHive(base_ + L"\\Users\\S-1-5-21-0-0-0-1000", kUserReg);
        LoadHive(base_ + L"\\Users\\.Default", kUserDefReg);
        RegCloseKey(CreateKey(HKEY_CURRENT_USER, base_ + L"\\Machine\\Software\\Classes"));
        SetVariable(kBaseVariable, Narrow(base_));
    }
    // Every key is opened before any predefined key moves: the fixture's key lies below the real
    // current user.
    key_ = CreateKey(HKEY_CURRENT_USER, base_);
    HKEY targets[std::size(kOverrides)];
    for (std::size_t i = 0; i < std::size(kOverrides); ++i) {
        targets[i] = CreateKey(HKEY_CURRENT_USER, base_ + kOverrides[i].below);
    }
    for (std::size_t i = 0; i < std::size(kOverrides); ++i) {
        RegOverridePredefKey(kOverrides[i].predefined, targets[i]);
        RegCloseKey(targets[i]);
    }
}

FixtureRegistry::~FixtureRegistry() {
    for (const Override& o : kOverrides) {
        RegOverridePredefKey(o.predefined, nullptr);
    }
    RegCloseKey(static_cast<HKEY>(key_));
    if (owner_) {
        RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, kParent.c_str());  // only when no other test uses it
        UnsetVariable(kBaseVariable);
    }
}

std::string FixtureRegistry::Snapshot() const {
    std::string out;
    Dump(static_cast<HKEY>(key_), L"", out);
    return out;
}

}  // namespace zantrix::testing
