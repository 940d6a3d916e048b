// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "testsupport/temp_folder.h"

namespace zantrix::testing {

// Lays out a Wine prefix in a folder as a real one is laid out: dosdevices/c: linking to
// ../drive_c and dosdevices/z: to /, and drive_c/windows/system32.
void LayOutPrefix(const std::filesystem::path& root);

// Points $WINEPREFIX at a folder while the object lives, then puts the old value back.
class PrefixVariable {
  public:
    explicit PrefixVariable(const std::filesystem::path& folder);
    ~PrefixVariable();
    PrefixVariable(const PrefixVariable&) = delete;
    PrefixVariable& operator=(const PrefixVariable&) = delete;

  private:
    std::optional<std::string> previous_;
};

// A Wine prefix laid out as a real one in a fresh temporary folder: dosdevices/c: linking to
// ../drive_c and dosdevices/z: to /, and drive_c/windows/system32. Removed with everything in it
// when the object goes.
class TestPrefix {
  public:
    TestPrefix();
    ~TestPrefix();
    TestPrefix(const TestPrefix&) = delete;
    TestPrefix& operator=(const TestPrefix&) = delete;

    const std::filesystem::path& Root() const { return folder_.Path(); }
    std::filesystem::path DriveC() const { return Root() / "drive_c"; }

    // Writes a file below drive_c (relative path with '/' separators), making its folders.
    std::filesystem::path WriteFile(std::string_view relativeToDriveC, std::string_view bytes);

    // Copies a host file below drive_c under the given relative path.
    std::filesystem::path CopyFile(const std::filesystem::path& source,
                                   std::string_view relativeToDriveC);

    // Points $WINEPREFIX at this prefix until the object goes, then puts the old value back.
    void Install();

  private:
    TempFolder folder_;
    std::optional<PrefixVariable> variable_;
};

// A computer without a Wine prefix: $WINEPREFIX points at a folder that does not exist while the
// object lives.
class NoPrefix {
  public:
    NoPrefix() : variable_(Missing()) {}
    std::filesystem::path Missing() const { return folder_ / "no-prefix"; }

  private:
    TempFolder folder_;
    PrefixVariable variable_;
};

}  // namespace zantrix::testing
