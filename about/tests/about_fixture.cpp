// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/tests/about_fixture.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace zantrix::testing {

namespace fs = std::filesystem;

namespace {

// Each pair is a PE fixture and the place below drive_c it is copied to. One fixture can fill
// several places, as printer.drv does for cwui.ocx, wattlynx.dll and mvkelpie.sys.
constexpr std::pair<const char*, const char*> kFiles[] = {
    {"ieee.dll", "windows/system32/GPIB-32.dll"},
    {"lib.dll", "windows/system32/cvirte.dll"},
    {"notrans.dll", "windows/system32/msi.dll"},
    {"app.exe", "Program Files/Internet Explorer/iexplore.exe"},
    {"noversion.dll", "windows/system32/cwanalysis.ocx"},
    {"printer.drv", "windows/system32/cwui.ocx"},
    {"visa.dll", "windows/system32/visa32.dll"},
    {"font.fot", "windows/system32/agvisa32.dll"},
    {"languages.exe", "VXIPNP/WinNT/bin/tessbus32.dll"},
    {"lib32.dll", "windows/system32/kelpie.dll"},
    {"printer.drv", "windows/system32/wattlynx.dll"},
    {"app.exe", "VXIPNP/WinNT/bin/MVapp.dll"},
    {"noversion.dll", "VXIPNP/WinNT/bin/mvnover.dll"},
    {"vxidriver.dll", "VXIPNP/WinNT/bin/mvpm.dll"},
    {"lib.dll", "VXIPNP/WinNT/bin/other.dll"},
    {"ividriver.dll", "Program Files/IVI/Bin/mvdmm.dll"},
    {"usbdriver.dll", "windows/system32/drivers/mvusb.sys"},
    {"printer.drv", "windows/system32/drivers/mvkelpie.sys"},
};

// All three set-up files get the same short text. Of them, only mvorphan.inf has no .sys file
// among kFiles.
constexpr const char* kSetUpFiles[] = {"mvusb.inf", "MVKELPIE.INF", "mvorphan.inf"};

void Copy(const fs::path& source, const fs::path& target) {
    fs::create_directories(target.parent_path());
    // overwrite_existing lets a fixture replace a file already at its target.
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
}

void WriteText(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // The stream is checked after the write, so a failure to open or to write throws with the
    // file's name.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

fs::path PeFixture(std::string_view name) {
    const fs::path own = fs::path(ZANTRIX_ABOUT_FIXTURES) / std::string(name);
    // A file in the About fixtures' own folder is chosen over a same-named one in the shared PE
    // folder.
    return fs::exists(own) ? own : fs::path(ZANTRIX_PE_FIXTURES) / std::string(name);
}

namespace {

// Everything of the fixture but the prefix's own layout.
void FillAboutFixture(const fs::path& root) {
    // system.reg comes from the About test data, while both user hives come from the shared hive
    // test data.
    Copy(fs::path(ZANTRIX_ABOUT_TEST_DATA) / "system.reg", root / "system.reg");
    Copy(fs::path(ZANTRIX_HIVE_TEST_DATA) / "user.reg", root / "user.reg");
    Copy(fs::path(ZANTRIX_HIVE_TEST_DATA) / "userdef.reg", root / "userdef.reg");
    const fs::path driveC = root / "drive_c";
    for (const auto& [fixture, place] : kFiles) {
        Copy(PeFixture(fixture), driveC / place);
    }
    for (const char* name : kSetUpFiles) {
        WriteText(driveC / "windows" / "inf" / name,
                  "[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=USB\r\n");
    }
}

}  // namespace

void WriteAboutFixture(const fs::path& root) {
    // LayOutPrefix builds the prefix's own layout before the fixture files and hives are copied
    // into it.
    LayOutPrefix(root);
    FillAboutFixture(root);
}

AboutFixture::AboutFixture() {
    // All files are in place before Install makes the prefix the process's $WINEPREFIX, so code
    // that reads the prefix finds it complete.
    FillAboutFixture(prefix_.Root());
    prefix_.Install();
}

void AboutFixture::Add(std::string_view fixture, std::string_view relativeToDriveC) {
    prefix_.CopyFile(PeFixture(fixture), relativeToDriveC);
}

void AboutFixture::Write(std::string_view relativeToDriveC, std::string_view text) {
    prefix_.WriteFile(relativeToDriveC, text);
}

void AboutFixture::Remove(std::string_view relativeToDriveC) {
    // std::filesystem::remove returns false for a path that is not there, without throwing, so
    // removing a missing file passes quietly.
    fs::remove(prefix_.DriveC() / std::string(relativeToDriveC));
}

}  // namespace zantrix::testing
