// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport/test_prefix.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace zantrix::testing {

namespace fs = std::filesystem;

void LayOutPrefix(const fs::path& root) {
    fs::create_directories(root / "dosdevices");
    fs::create_directories(root / "drive_c" / "windows" / "system32");
    // The target is relative to dosdevices, so c: keeps pointing at this prefix's drive_c wherever
    // the folder lies; create_directory_symlink throws if c: already exists, so a root is laid out
    // only once.
    fs::create_directory_symlink("../drive_c", root / "dosdevices" / "c:");
    // z: points at the host's root as an absolute path.
    fs::create_directory_symlink("/", root / "dosdevices" / "z:");
}

TestPrefix::TestPrefix() {
    // Root() is ready here because folder_ is declared before variable_ and so is constructed
    // first.
    LayOutPrefix(Root());
}

// The variable goes back before the folder goes (members are destroyed in reverse order).
TestPrefix::~TestPrefix() = default;

fs::path TestPrefix::WriteFile(std::string_view relativeToDriveC, std::string_view bytes) {
    // With '/' separators, "a/b.txt" becomes drive_c/a/b.txt.
    const fs::path file = DriveC() / fs::path(std::string(relativeToDriveC));
    // Makes every missing folder on the way, and does nothing for folders that already exist.
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failure either to open or to write leaves the stream failed and throws with the file's
    // name.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file;
}

fs::path TestPrefix::CopyFile(const fs::path& source, std::string_view relativeToDriveC) {
    const fs::path file = DriveC() / fs::path(std::string(relativeToDriveC));
    fs::create_directories(file.parent_path());
    // A second copy to the same name replaces the first one instead of throwing.
    fs::copy_file(source, file, fs::copy_options::overwrite_existing);
    return file;
}

void TestPrefix::Install() {
    // On a repeated Install only the variable is set again; the existing PrefixVariable still
    // holds the value from before the first Install and restores that value.
    if (variable_) {
        setenv("WINEPREFIX", Root().c_str(), 1);
    } else {
        variable_.emplace(Root());
    }
}

PrefixVariable::PrefixVariable(const fs::path& folder) {
    // The value is copied at once, because the setenv call below may invalidate the pointer that
    // getenv returned.
    if (const char* previous = std::getenv("WINEPREFIX")) {
        previous_ = previous;
    }
    setenv("WINEPREFIX", folder.c_str(), 1);
}

PrefixVariable::~PrefixVariable() {
    // A variable that was absent before is removed again, not left set to an empty string.
    if (previous_) {
        setenv("WINEPREFIX", previous_->c_str(), 1);
    } else {
        unsetenv("WINEPREFIX");
    }
}

}  // namespace zantrix::testing
