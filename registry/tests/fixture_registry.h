// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "testsupport/temp_folder.h"

#ifndef _WIN32
#include "testsupport/test_prefix.h"
#endif

namespace zantrix::testing {

// The local machine's hive of a small Wine prefix, shaped as Wine writes it: every value type,
// escapes, a continued hex value, a key that exists only through its sub-keys.
inline const std::string kSystemReg =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to REGISTRY\\\\Machine\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Software\\\\Classes\\\\.txt] 1797118564\n"
    "#time=1dd8a918d9121e2\n"
    "@=\"txtfile\"\n"
    "\n"
    "[Software\\\\Classes\\\\txtfile\\\\shell\\\\open\\\\command] 1797118564\n"
    "#time=1dd8a918d9121e2\n"
    "@=\"\\\"C:\\\\windows\\\\system32\\\\notepad.exe\\\" \\\"%1\\\"\"\n"
    "\n"
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion] 1797118565\n"
    "#time=1dd8a918e304b96\n"
    "\"ProgramFilesDir\"=\"C:\\\\Program Files\"\n"
    "\"ProgramFilesPath\"=str(2):\"%ProgramFiles%\"\n"
    "\n"
    "[Software\\\\Test] 1797118053\n"
    "#time=1dd8a905d0c81f2\n"
    "@=\"default\"\n"
    "\"bin\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\n"
    "  16,17,18,19,1a,1b,1c,1d,1e,1f\n"
    "\"big\"=hex(5):01,02,03,04\n"
    "\"dword\"=dword:deadbeef\n"
    "\"empty\"=\"\"\n"
    "\"escaped\"=\"tab\\there \\\"quoted\\\" caf\\xe9 \\xd83d\\xde00\"\n"
    "\"expand\"=str(2):\"%ZANTRIX_TEST_VAR%\\\\sub;%ZANTRIX_UNDEFINED_VAR%;100%\"\n"
    "\"inner_nul\"=\"a\\0007\"\n"
    "\"multi\"=str(7):\"a\\0b\\0\"\n"
    "\"none\"=hex(0):\n"
    "\"qword\"=hex(b):01,02,03,04,05,06,07,08\n"
    "\"short_dword\"=hex(4):01,02\n"
    "\"text\"=\"hello\"\n"
    "\"unterminated\"=hex(1):61,00,62,00\n"
    "\n"
    "[Software\\\\Test\\\\Child A] 1797118053\n"
    "#time=1dd8a905d0c81f2\n"
    "\n"
    "[Software\\\\Test\\\\child b\\\\Grandchild] 1797118053\n"
    "#time=1dd8a905d0c81f2\n"
    "\"x\"=dword:00000001\n";

inline const std::string kUserReg =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Control Panel\\\\International] 1797118555\n"
    "#time=1dd8a9188a92c38\n"
    "\"Locale\"=\"00000407\"\n"
    "\"sLanguage\"=\"DEU\"\n"
    "\n"
    "[Software\\\\Test] 1797118555\n"
    "#time=1dd8a9188a92c38\n"
    "\"text\"=\"user\"\n";

inline const std::string kUserDefReg =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to REGISTRY\\\\User\\\\.Default\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Control Panel\\\\International] 1797118555\n"
    "#time=1dd8a9188a92c38\n"
    "\"Locale\"=\"00000409\"\n";

// The fixture computer's registry, made afresh for each test: the three hives above, every value
// with its type and data bytes.
//
// On Linux it is a Wine prefix in a temporary folder, made the process's $WINEPREFIX while the
// object lives.
//
// On Windows it is the registry itself: the hives are loaded below a key of the current user's
// made for the object ("Software\Zantrix Tests\<process>-<count>": Machine, Users\.Default,
// Users\S-1-5-21-0-0-0-1000), and the process's predefined keys point there while the object
// lives (RegOverridePredefKey): the local machine at Machine, the classes root at its
// Software\Classes, the users at Users and the current user at S-1-5-21-0-0-0-1000. The key
// goes when the object goes. Child processes of the test (InParallelChildren) find the key in
// ZANTRIX_TEST_REGISTRY and point their predefined keys at it too.
class FixtureRegistry {
  public:
    FixtureRegistry();
    ~FixtureRegistry();
    FixtureRegistry(const FixtureRegistry&) = delete;
    FixtureRegistry& operator=(const FixtureRegistry&) = delete;

    // Everything the fixture's registry holds, as text: equal texts, equal registries.
    std::string Snapshot() const;

#ifdef _WIN32
  private:
    std::wstring base_;    // below the real current user's key
    void* key_ = nullptr;  // the HKEY of base_, opened before the predefined keys moved
    bool owner_ = false;
#else
    const std::filesystem::path& Path() const {
        return folder_.Path();
    }
    std::filesystem::path System() const {
        return folder_ / "system.reg";
    }

  private:
    TempFolder folder_;
    PrefixVariable variable_;
#endif
};

#ifndef _WIN32
inline FixtureRegistry::FixtureRegistry() : variable_(folder_.Path()) {
    WriteBytes(System(), kSystemReg);
    WriteBytes(folder_ / "user.reg", kUserReg);
    WriteBytes(folder_ / "userdef.reg", kUserDefReg);
}

inline FixtureRegistry::~FixtureRegistry() = default;

inline std::string FixtureRegistry::Snapshot() const {
    return ReadBytes(System()) + ReadBytes(folder_ / "user.reg") +
           ReadBytes(folder_ / "userdef.reg");
}
#endif

}  // namespace zantrix::testing
