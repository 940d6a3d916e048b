// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string_view>

#include "testsupport/test_prefix.h"

namespace zantrix::testing {

// The fixture computer of the About window: a Wine prefix with the registry values the window
// reads (Windows 7 with Service Pack 1, United States English, program files in
// "C:\Program Files", the VXIplug&play framework in "C:\VXIPNP\WinNT") and real PE files in the
// places the system report and the driver listing look:
//
//   system32\GPIB-32.dll      IEEE library (product version 2.7.0.0, "Fixture Instruments")
//   system32\cvirte.dll       a DLL in language 0x0007, 5.4.3.2
//   system32\msi.dll          version data without a translation table
//   Program Files\Internet Explorer\iexplore.exe   an application, 1.3.0.7, flags 0x03
//   system32\cwanalysis.ocx   no version resource
//   system32\cwui.ocx         a printer driver, 2.0.0.1
//   system32\visa32.dll       VISA, 5.1.2.0, a maker's name with braces
//   system32\agvisa32.dll     a TrueType font file, 3.0.0.0, no maker
//   VXIPNP\WinNT\bin\tessbus32.dll   9.0.0.9
//   system32\kelpie.dll       a 32-bit DLL, 5.4.3.2
//   system32\wattlynx.dll     a printer driver, 2.0.0.1
//   missing: system32\cw3dgrph.ocx, sicl32.dll, wattlynx2.dll
//
//   VXIPNP\WinNT\bin: MVapp.dll (fixapp.exe 1.3.0.7), mvnover.dll (no version resource),
//                     mvpm.dll (an original name longer than 20 characters), other.dll
//   Program Files\IVI\Bin: mvdmm.dll (3.2.1.0)
//   windows\inf: mvusb.inf, MVKELPIE.INF, mvorphan.inf (whose driver is missing)
//   windows\system32\drivers: mvusb.sys (6.0.1.2), mvkelpie.sys (2.0.0.1)
void WriteAboutFixture(const std::filesystem::path& root);

// A PE file made for the tests, by its name ("app.exe", "visa.dll").
std::filesystem::path PeFixture(std::string_view name);

// The fixture computer in a temporary folder, made the process's $WINEPREFIX while it lives.
class AboutFixture {
  public:
    AboutFixture();
    const std::filesystem::path& Root() const { return prefix_.Root(); }

    // Puts a PE fixture at a path below drive_c ("windows/system32/sicl32.dll").
    void Add(std::string_view fixture, std::string_view relativeToDriveC);
    void Remove(std::string_view relativeToDriveC);
    // Writes a text file below drive_c.
    void Write(std::string_view relativeToDriveC, std::string_view text);

  private:
    TestPrefix prefix_;
};

}  // namespace zantrix::testing
