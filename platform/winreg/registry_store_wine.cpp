// SPDX-License-Identifier: GPL-3.0-or-later
// The registry stand-in on hosts other than Windows: the text hive files of the Wine prefix.
#include <filesystem>
#include <optional>

#include "platform/hive/hive_file.h"
#include "platform/hive/hive_text.h"
#include "platform/prefix/wine_prefix.h"
#include "platform/utf/utf.h"
#include "platform/winreg/registry_store.h"

namespace zantrix {

namespace {

using hive::Document;
using hive::EditStatus;
using hive::FileStatus;
using hive::KeyPath;

// Compared with NamesEqual, so any spelling of ".Default" in the path selects userdef.reg.
constexpr std::u16string_view kDefaultUser = u".Default";

// Where a key of a root lives: a hive file and the path inside it. HKEY_USERS itself has no file
// of its own: it holds ".Default" (userdef.reg) and the current user's security identifier
// (user.reg).
struct Location {
    // Stays empty, like path, when usersRoot is set: HKEY_USERS itself is answered without reading
    // any file.
    std::filesystem::path file;
    KeyPath path;
    bool usersRoot = false;
};

// The current user's security identifier, as the header of user.reg names it
// (";; All keys relative to REGISTRY\\User\\S-1-5-21-...").
std::optional<std::u16string> CurrentUserSid(const std::filesystem::path& prefix) {
    // The file is read again on each call. A header such as "REGISTRY\User\X" splits into three
    // components, and the answer is "X". Any other shape, or a file that is missing or not a
    // registry text, gives nothing.
    const auto doc = hive::LoadHiveFile(prefix / "user.reg");
    if (!doc || !doc->IsRegistry()) {
        return std::nullopt;
    }
    const KeyPath root = hive::SplitKeyPath(doc->RelativeTo());
    if (root.size() != 3 || !hive::NamesEqual(root[0], u"REGISTRY") ||
        !hive::NamesEqual(root[1], u"User")) {
        return std::nullopt;
    }
    return root[2];
}

long Locate(std::uint32_t root, std::string_view path, Location& out) {
    // The four predefined roots are consecutive from 0x80000000 to 0x80000003, so one range check
    // rejects every other handle.
    if (root < kHKeyClassesRoot || root > kHKeyUsers) {
        return kRegInvalidHandle;
    }
    // The prefix is looked up afresh each time; without one every call reports a missing file.
    const auto prefix = ExistingWinePrefix();
    if (!prefix) {
        return kRegFileNotFound;
    }
    KeyPath components = hive::SplitKeyPath(Utf8ToUtf16(path));
    switch (root) {
        case kHKeyClassesRoot:
            out.file = *prefix / "system.reg";
            // For example, HKEY_CLASSES_ROOT with ".txt" becomes system.reg with the path
            // {Software, Classes, .txt}.
            out.path = {u"Software", u"Classes"};
            out.path.insert(out.path.end(), components.begin(), components.end());
            return kRegSuccess;
        case kHKeyCurrentUser:
            out.file = *prefix / "user.reg";
            out.path = std::move(components);
            return kRegSuccess;
        case kHKeyLocalMachine:
            out.file = *prefix / "system.reg";
            out.path = std::move(components);
            return kRegSuccess;
        default:
            break;
    }
    // Only HKEY_USERS reaches this point.
    if (components.empty()) {
        out.usersRoot = true;
        return kRegSuccess;
    }
    // The first component chooses the hive and the rest is the path inside it: "<sid>\Software"
    // becomes user.reg with {Software}. A name that is neither ".Default" nor the current SID is
    // not found.
    if (hive::NamesEqual(components[0], kDefaultUser)) {
        out.file = *prefix / "userdef.reg";
    } else if (const auto sid = CurrentUserSid(*prefix);
               sid && hive::NamesEqual(components[0], *sid)) {
        out.file = *prefix / "user.reg";
    } else {
        return kRegFileNotFound;
    }
    out.path.assign(components.begin() + 1, components.end());
    return kRegSuccess;
}

// The file status is checked first, so a file that could not be read or written wins over whatever
// the edit reported. Unchanged counts as success, and a value outside both switches ends as
// kRegIoFailed.
long StatusOf(const hive::UpdateResult& result) {
    switch (result.file) {
        case FileStatus::Ok:
            break;
        case FileStatus::Missing:
            return kRegFileNotFound;
        case FileStatus::NotRegistry:
            return kRegBadDatabase;
        case FileStatus::Denied:
            return kRegAccessDenied;
        case FileStatus::IoError:
            return kRegIoFailed;
    }
    switch (result.edit) {
        case EditStatus::Done:
        case EditStatus::Unchanged:
            return kRegSuccess;
        case EditStatus::NotFound:
            return kRegFileNotFound;
        case EditStatus::AccessDenied:
            return kRegAccessDenied;
        case EditStatus::InvalidName:
            return kRegInvalidParameter;
    }
    return kRegIoFailed;
}

std::vector<std::string> ToUtf8(const std::vector<std::u16string>& names) {
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const auto& name : names) {
        out.push_back(Utf16ToUtf8(name));
    }
    return out;
}

}  // namespace

// Only the location is kept, not a handle or a loaded document. Each call loads the hive file
// again, so a key removed after opening shows up as kRegKeyDeleted.
struct RegistryKey::State {
    Location location;
};

RegistryKey::RegistryKey() = default;
// Nothing is held open, so the defaulted members release nothing.
RegistryKey::~RegistryKey() = default;
RegistryKey::RegistryKey(RegistryKey&&) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&&) noexcept = default;

// access is not checked. Links are resolved once here and the resolved path is stored, so later
// calls on the key work on the resolved path directly.
long RegistryKey::Open(std::uint32_t root, std::string_view path, std::uint32_t /*access*/) {
    Close();
    Location location;
    if (const long status = Locate(root, path, location); status != kRegSuccess) {
        return status;
    }
    if (!location.usersRoot) {
        const auto doc = hive::LoadHiveFile(location.file);
        // A missing, unreadable or non-registry hive file is reported as a missing key here.
        if (!doc || !doc->IsRegistry()) {
            return kRegFileNotFound;
        }
        const auto resolved = doc->ResolveLinks(location.path, true);
        if (!resolved || !doc->KeyExists(*resolved)) {
            return kRegFileNotFound;
        }
        location.path = *resolved;
    }
    state_ = std::make_unique<State>(State{std::move(location)});
    return kRegSuccess;
}

long RegistryKey::Create(std::uint32_t root, std::string_view path) {
    Close();
    Location location;
    if (const long status = Locate(root, path, location); status != kRegSuccess) {
        return status;
    }
    if (!location.usersRoot) {
        KeyPath resolved;
        // Resolving and creating happen inside one UpdateHiveFile edit, so they act on a single
        // loaded document. resolved carries the resolved path out of the lambda for the key's
        // location.
        const auto result = hive::UpdateHiveFile(location.file, [&](Document& doc) {
            const auto target = doc.ResolveLinks(location.path, true);
            if (!target) {
                return EditStatus::NotFound;
            }
            resolved = *target;
            return doc.CreateKey(resolved, hive::CurrentFileTime());
        });
        if (const long status = StatusOf(result); status != kRegSuccess) {
            return status;
        }
        location.path = std::move(resolved);
    }
    state_ = std::make_unique<State>(State{std::move(location)});
    return kRegSuccess;
}

// Closing only drops the location; there is no file or handle to release.
void RegistryKey::Close() noexcept {
    state_.reset();
}

bool RegistryKey::IsOpen() const noexcept {
    return state_ != nullptr;
}

long RegistryKey::QueryValue(std::string_view name, RegistryValue& value) const {
    if (!state_) {
        return kRegInvalidHandle;
    }
    // The HKEY_USERS root has no values. Querying or deleting one reports not found, setting one
    // is denied, and listing gives an empty success.
    if (state_->location.usersRoot) {
        return kRegFileNotFound;
    }
    const auto doc = hive::LoadHiveFile(state_->location.file);
    // Also covers a hive file that has gone since the key was opened.
    if (!doc || !doc->KeyExists(state_->location.path)) {
        return kRegKeyDeleted;
    }
    const auto found = doc->FindValue(state_->location.path, Utf8ToUtf16(name));
    if (!found) {
        return kRegFileNotFound;
    }
    value.type = found->type;
    value.data = found->bytes;
    return kRegSuccess;
}

long RegistryKey::SetValue(std::string_view name, const RegistryValue& value) {
    if (!state_) {
        return kRegInvalidHandle;
    }
    if (state_->location.usersRoot) {
        return kRegAccessDenied;
    }
    const std::u16string wideName = Utf8ToUtf16(name);
    const hive::ValueData data{value.type, value.data};
    auto result = hive::UpdateHiveFile(state_->location.file, [&](Document& doc) {
        return doc.SetValue(state_->location.path, wideName, data, hive::CurrentFileTime());
    });
    // A NotFound edit on a readable file means the open key has vanished. It is reported as
    // kRegKeyDeleted instead of the kRegFileNotFound that StatusOf would give.
    if (result.file == FileStatus::Ok && result.edit == EditStatus::NotFound) {
        return kRegKeyDeleted;
    }
    return StatusOf(result);
}

long RegistryKey::DeleteValue(std::string_view name) {
    if (!state_) {
        return kRegInvalidHandle;
    }
    if (state_->location.usersRoot) {
        return kRegFileNotFound;
    }
    const std::u16string wideName = Utf8ToUtf16(name);
    // A NotFound from the edit, for a missing key or a missing value, reaches the caller as
    // kRegFileNotFound through StatusOf.
    return StatusOf(hive::UpdateHiveFile(state_->location.file, [&](Document& doc) {
        return doc.DeleteValue(state_->location.path, wideName, hive::CurrentFileTime());
    }));
}

long RegistryKey::ValueNames(std::vector<std::string>& names) const {
    names.clear();
    if (!state_) {
        return kRegInvalidHandle;
    }
    if (state_->location.usersRoot) {
        return kRegSuccess;
    }
    const auto doc = hive::LoadHiveFile(state_->location.file);
    if (!doc || !doc->KeyExists(state_->location.path)) {
        return kRegKeyDeleted;
    }
    names = ToUtf8(doc->ValueNames(state_->location.path));
    return kRegSuccess;
}

long RegistryKey::SubKeyNames(std::vector<std::string>& names) const {
    names.clear();
    if (!state_) {
        return kRegInvalidHandle;
    }
    // The sub-keys of HKEY_USERS are built from the files: ".Default" when userdef.reg loads as a
    // registry text, then the SID when the user.reg header names one. Without a prefix the list is
    // empty but the call succeeds.
    if (state_->location.usersRoot) {
        const auto prefix = ExistingWinePrefix();
        if (!prefix) {
            return kRegSuccess;
        }
        if (const auto doc = hive::LoadHiveFile(*prefix / "userdef.reg");
            doc && doc->IsRegistry()) {
            names.push_back(Utf16ToUtf8(kDefaultUser));
        }
        if (const auto sid = CurrentUserSid(*prefix)) {
            names.push_back(Utf16ToUtf8(*sid));
        }
        return kRegSuccess;
    }
    const auto doc = hive::LoadHiveFile(state_->location.file);
    if (!doc || !doc->KeyExists(state_->location.path)) {
        return kRegKeyDeleted;
    }
    names = ToUtf8(doc->SubKeyNames(state_->location.path));
    return kRegSuccess;
}

long RegistryDeleteKey(std::uint32_t root, std::string_view path) {
    Location location;
    if (const long status = Locate(root, path, location); status != kRegSuccess) {
        return status;
    }
    // The predefined keys themselves, and the hives below HKEY_USERS, cannot be deleted.
    if (location.usersRoot || hive::SplitKeyPath(Utf8ToUtf16(path)).empty() ||
        location.path.empty()) {
        return kRegAccessDenied;
    }
    return StatusOf(hive::UpdateHiveFile(location.file, [&](Document& doc) {
        const auto target = doc.ResolveLinks(location.path, false);
        if (!target) {
            return EditStatus::NotFound;
        }
        return doc.DeleteKey(*target, hive::CurrentFileTime());
    }));
}

}  // namespace zantrix
