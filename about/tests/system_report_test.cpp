// SPDX-License-Identifier: GPL-3.0-or-later
// The system report, the driver listing and the support text of the About window, read from the
// fixture computer and from a computer without a Wine prefix.
#include <gtest/gtest.h>

#include <QtGlobal>

#include <memory>
#include <string>
#include <vector>

#include "about/about_form.h"
#include "about/rtf_gen.h"
#include "about/system_report.h"
#include "about/tests/about_fixture.h"
#include "about/tests/about_test_util.h"
#include "about/version_info.h"
#include "platform/rtf/rich_text_view.h"

namespace zantrix {
namespace {

// The Qt row the reports expect: the running Qt's version with " (type: DLL)", which
// QtRuntimeSummary falls back to when Qt's library carries no version resource.
std::string Qt() {
    return std::string(qVersion()) + " (type: DLL)";
}

// Joins lines, each ending with CR LF as the support text writes them.
std::string CrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// Joins the paragraphs of a view's plain text.
std::string Paragraphs(const std::vector<std::string>& lines) {
    // Lines are joined without a trailing newline, so a final empty line gives the trailing "\n"
    // the views end with.
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i == 0 ? "" : "\n") + lines[i];
    }
    return text;
}

// OpenForm builds the form on the heap with delete on close turned off, so the unique_ptr alone
// owns it; program_ supplies the file date shown as 5/18/2012.
class Reports : public ::testing::Test {
  protected:
    std::unique_ptr<AboutForm> OpenForm() {
        auto form = std::make_unique<AboutForm>(testing::TestProgram(program_));
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->Open();
        return form;
    }
    static std::string Text(const RichTextView* view) { return view->Text().toStdString(); }

    testing::ProgramFile program_;
};

// Adds the fixture computer for the whole test; changes made to fixture_ before OpenForm are seen,
// because the form reads the computer when it opens.
class FixtureReports : public Reports {
  protected:
    testing::AboutFixture fixture_;
};

// Labels are padded to 20 columns and continuation rows begin with 20 blanks; every section ends
// with an empty line. A value that cannot be read leaves only the padded label (MSI service,
// Analysis), a missing file reads "File … not found!", and a VISA maker goes on its own row in
// parentheses, braces included.
TEST_F(FixtureReports, SystemReport) {
    const auto form = OpenForm();
    EXPECT_EQ(Text(form->SysInfoValue()),
              Paragraphs({"Operating system",
                          "                    Windows 7",
                          "                    Service Pack 1",
                          "                    build 7601",
                          "",
                          "Language settings",
                          " Country            United States",
                          " Language           ENU",
                          " Local ID           00000409",
                          "",
                          "General informations",
                          " IEEE driver        2.7.0.0",
                          "                    (Fixture Instruments)",
                          " Qt runtime         " + Qt(),
                          " CVI runtime        5.4.3.2 (type: DLL)",
                          " MSI service        ",
                          " Internet Explorer  1.3.0.7 (type: Application)",
                          "",
                          "NI ActiveX versions",
                          " Analysis           ",
                          " UI                 2.0.0.1 (type: Device Driver)",
                          " 3D graph           File C:\\windows\\system32\\cw3dgrph.ocx not found!",
                          "",
                          "VISA versions",
                          " VISA               5.1.2.0 (type: DLL)",
                          "                    (Fixture {VISA} Alliance)",
                          " Secondary VISA     3.0.0.0 (type: Font)",
                          "                    ()",
                          " TESSBUS            9.0.0.9 (type: Application)",
                          "",
                          "Special files",
                          " Kelpie             5.4.3.2 (type: DLL)",
                          " Wattlynx2          Marvane Wattlynx USB NOT INSTALLED",
                          " Wattlynx           2.0.0.1 (type: Device Driver)",
                          ""}));
}

// Driver names are cut to 20 characters and then padded to 20, so a longer name runs straight into
// its version, as in mvpowermeter_vxi_dri2.1.0.4.
TEST_F(FixtureReports, DriverListing) {
    const auto form = OpenForm();
    EXPECT_EQ(
        Text(form->DriverInfoValue()),
        Paragraphs({"Installed Marvane VXI PnP drivers", "(path: C:\\VXIPNP\\WinNT\\bin\\)", "",
                    "fixapp.exe          1.3.0.7",
                    "                    ",  // no version resource
                    "mvpowermeter_vxi_dri2.1.0.4", "", "Installed Marvane IVI drivers",
                    "(path: C:\\Program Files\\IVI\\Bin\\)", "", "mvdmm.dll           3.2.1.0", "",
                    "Installed Marvane USB drivers", "(path: C:\\windows\\..)", "",
                    "MVKELPIE.INF        2.0.0.1", "mvusb               6.0.1.2", "", ""}));
}

// Support labels are padded to 22 columns, so "Secondary VISA version:" (23 characters) runs into
// its value; each maker follows its version on the same line in parentheses; driver names are
// still cut to 20 characters but padded to 22 here.
TEST_F(FixtureReports, SupportText) {
    const auto form = OpenForm();
    EXPECT_EQ(form->SS(),
              CrLf({"Product:              Zantrix",
                    "Version:              1.3.7",
                    "Date:                 5/18/2012",
                    "Operating system:     Windows 7, Service Pack 1, build 7601",
                    "Country:              United States",
                    "Language:             ENU",
                    "Local ID:             00000409",
                    "IEEE driver version:  2.7.0.0 (Fixture Instruments)",
                    "Qt runtime version:   " + Qt(),
                    "CVI runtime version:  5.4.3.2 (type: DLL)",
                    "MSI service:          ",
                    "Internet Exp.:        1.3.0.7 (type: Application)",
                    "NI Analysis version:  ",
                    "NI UI version:        2.0.0.1 (type: Device Driver)",
                    "NI 3D graph version:  File C:\\windows\\system32\\cw3dgrph.ocx not found!",
                    "NI VISA version:      5.1.2.0 (type: DLL) (Fixture {VISA} Alliance)",
                    "Secondary VISA version:3.0.0.0 (type: Font) ()",
                    "TESSBUS version:      9.0.0.9 (type: Application)",
                    "Kelpie version:       5.4.3.2 (type: DLL)",
                    "Wattlynx2 version:    Marvane Wattlynx USB NOT INSTALLED",
                    "Wattlynx version:     2.0.0.1 (type: Device Driver)",
                    "",
                    "Installed Marvane VXI PnP drivers:",
                    "fixapp.exe            1.3.0.7",
                    "                      ",
                    "mvpowermeter_vxi_dri  2.1.0.4",
                    "",
                    "Installed Marvane IVI drivers:",
                    "mvdmm.dll             3.2.1.0",
                    "",
                    "Installed Marvane USB drivers:",
                    "MVKELPIE.INF          2.0.0.1",
                    "mvusb                 6.0.1.2"}));
}

// SysRtf and DriverRtf return the RTF buffers rather than the views' rendering, so the escapes can
// be checked directly.
TEST_F(FixtureReports, ReportBuffersHoldTheRunsAsWritten) {
    const auto form = OpenForm();
    // A heading run, and a maker's braces escaped so that they cannot end the run's group.
    EXPECT_NE(form->SysRtf().find("{\\b\\cf1\\ql Operating system\\par}"), std::string::npos);
    EXPECT_NE(form->SysRtf().find("{\\i\\cf1\\ql                     }"
                                  "{\\cf1\\ql (Fixture \\{VISA\\} Alliance)\\par}"),
              std::string::npos);
    // The path row is an italic centred run in which every backslash is doubled.
    EXPECT_NE(
        form->DriverRtf().find("{\\i\\cf1\\qc (path: C:\\\\VXIPNP\\\\WinNT\\\\bin\\\\)\\par}"),
        std::string::npos);
    // The listing ends with an empty bold centred paragraph, which gives the view's final empty
    // lines.
    EXPECT_TRUE(form->DriverRtf().ends_with("{\\b\\cf1\\qc \\par}"));
}

// Changes to the fixture computer, and the support lines they give; the system report's rows
// follow the same values (shown here for the ones that add or drop rows).
struct Variant {
    const char* name;
    std::vector<const char*> remove;                       // below drive_c
    std::vector<std::pair<const char*, const char*>> add;  // fixture, place below drive_c
    std::vector<std::string> lines;                        // expected in SS
    std::vector<std::string> absent;                       // not expected in SS
};

std::ostream& operator<<(std::ostream& out, const Variant& v) {
    return out << v.name;
}

class FixtureVariants : public FixtureReports, public ::testing::WithParamInterface<Variant> {};

// The fixture is changed before OpenForm because the form gathers its reports when it opens.
// Expected lines are searched with CR LF on both sides, so each must be a whole line; absent texts
// must appear in neither the support text nor the system report.
TEST_P(FixtureVariants, SupportLines) {
    const Variant& v = GetParam();
    for (const char* place : v.remove) {
        fixture_.Remove(place);
    }
    for (const auto& [fixture, place] : v.add) {
        fixture_.Add(fixture, place);
    }
    const auto form = OpenForm();
    for (const std::string& line : v.lines) {
        EXPECT_NE(form->SS().find("\r\n" + line + "\r\n"), std::string::npos) << line;
    }
    for (const std::string& text : v.absent) {
        EXPECT_EQ(form->SS().find(text), std::string::npos) << text;
        EXPECT_FALSE(form->SysInfoValue()->Text().contains(QString::fromStdString(text))) << text;
    }
}

// The IEEE version comes from the first of GPIB-32.dll and sicl32.dll that is present; a missing
// library gives a NOT INSTALLED text; a missing secondary VISA drops its line entirely; Wattlynx2
// is found under an upper-case file name, and with wattlynx.dll gone the Wattlynx line disappears;
// a hidden dot-file is not taken for visa32.dll.
INSTANTIATE_TEST_SUITE_P(
    Computers, FixtureVariants,
    ::testing::Values(Variant{"IeeeFromTheSecondLibrary",
                              {"windows/system32/GPIB-32.dll"},
                              {{"app.exe", "windows/system32/sicl32.dll"}},
                              {"IEEE driver version:  1.3.0.0 (Marvane Ger\xC3\xA4tebau)"},
                              {}},
                      Variant{"IeeeFirstLibraryWins",
                              {},
                              {{"app.exe", "windows/system32/sicl32.dll"}},
                              {"IEEE driver version:  2.7.0.0 (Fixture Instruments)"},
                              {"1.3.0.0"}},
                      Variant{"NoIeeeLibrary",
                              {"windows/system32/GPIB-32.dll"},
                              {},
                              {"IEEE driver version:  IEEE BUS IS NOT INSTALLED "},
                              {}},
                      Variant{"NoVisa",
                              {"windows/system32/visa32.dll"},
                              {},
                              {"NI VISA version:      VISA IS NOT INSTALLED "},
                              {}},
                      Variant{
                          "NoSecondaryVisa",
                          {"windows/system32/agvisa32.dll"},
                          {},
                          {"NI VISA version:      5.1.2.0 (type: DLL) (Fixture {VISA} Alliance)",
                           "TESSBUS version:      9.0.0.9 (type: Application)"},
                          {"Secondary VISA"}},
                      Variant{"NoTessbusNoKelpie",
                              {"VXIPNP/WinNT/bin/tessbus32.dll", "windows/system32/kelpie.dll"},
                              {},
                              {"TESSBUS version:      TESSBUS NOT INSTALLED",
                               "Kelpie version:       Marvane Kelpie USB NOT INSTALLED"},
                              {}},
                      Variant{"Wattlynx2WithoutWattlynx",
                              {"windows/system32/wattlynx.dll"},
                              {{"visa.dll", "windows/system32/WATTLYNX2.DLL"}},
                              {"Wattlynx2 version:    5.1.2.0 (type: DLL)"},
                              {"Wattlynx version:", " Wattlynx "}},
                      Variant{"HiddenFileIsNotThere",
                              {"windows/system32/visa32.dll"},
                              {{"visa.dll", "windows/system32/.visa32.dll"}},
                              {"NI VISA version:      VISA IS NOT INSTALLED "},
                              {}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no IEEE or VISA library, each section still keeps a continuation row of 20 blanks where the
// maker would stand.
TEST_F(FixtureReports, SystemReportRowsForMissingLibraries) {
    fixture_.Remove("windows/system32/GPIB-32.dll");
    fixture_.Remove("windows/system32/visa32.dll");
    fixture_.Remove("windows/system32/agvisa32.dll");
    const auto form = OpenForm();
    const std::string text = Text(form->SysInfoValue());
    EXPECT_NE(text.find("\n IEEE driver        IEEE BUS IS NOT INSTALLED\n"
                        "                    \n Qt runtime"),
              std::string::npos);
    EXPECT_NE(text.find("\n VISA               VISA IS NOT INSTALLED\n"
                        "                    \n TESSBUS"),
              std::string::npos);
}

TEST_F(FixtureReports, FrameworkPathSpellings) {
    // The upper-case spelling comes first; a folder that ends with a backslash gets no second.
    fixture_.Add("ividriver.dll", "VXI/bin/tessbus32.dll");
    fixture_.Add("vxidriver.dll", "VXI/bin/mvpm.dll");
    // FRAMEWORK_PATH in the registry points the VXI PnP lookup at C:\VXI\, so TESSBUS and the VXI
    // PnP listing come from VXI/bin instead of the fixture's VXIPNP folder.
    testing::SetRegText(kHKeyLocalMachine, "SOFTWARE\\VXIPNP_Alliance\\VXIPNP\\CurrentVersion",
                        "FRAMEWORK_PATH", "C:\\VXI\\");
    const auto form = OpenForm();
    EXPECT_NE(form->SS().find("\r\nTESSBUS version:      3.2.1.0 (type: DLL)\r\n"),
              std::string::npos);
    EXPECT_NE(form->SS().find("\r\nInstalled Marvane VXI PnP drivers:\r\n"
                              "mvpowermeter_vxi_dri  2.1.0.4\r\n\r\n"),
              std::string::npos);
    EXPECT_TRUE(form->DriverInfoValue()->Text().startsWith(
        QStringLiteral("Installed Marvane VXI PnP drivers\n(path: C:\\VXI\\bin\\)\n")));
}

// With the .sys drivers removed, the USB heading stays with nothing under it, in both the support
// text and the driver view.
TEST_F(FixtureReports, UsbSetUpFilesWithoutDriversKeepTheirHeading) {
    fixture_.Remove("windows/system32/drivers/mvusb.sys");
    fixture_.Remove("windows/system32/drivers/mvkelpie.sys");
    const auto form = OpenForm();
    EXPECT_TRUE(form->SS().ends_with("\r\n\r\nInstalled Marvane USB drivers:\r\n"));
    EXPECT_TRUE(form->DriverInfoValue()->Text().endsWith(
        QStringLiteral("Installed Marvane USB drivers\n(path: C:\\windows\\..)\n\n\n")));
}

// With no Wine prefix the operating system comes from the host, country, language and locale are
// empty, file paths lack a system folder ("\cvirte.dll"), and the Secondary VISA and Wattlynx
// lines and every driver section are left out.
TEST_F(Reports, ComputerWithoutAPrefix) {
    const testing::NoPrefix noPrefix;
    const auto form = OpenForm();
    const std::string os = OSVersionText();
    EXPECT_EQ(os, HostOSVersionText(ReadHostSystem()));
    EXPECT_EQ(
        form->SS(),
        CrLf({"Product:              Zantrix", "Version:              1.3.7",
              "Date:                 5/18/2012", "Operating system:     " + os,
              "Country:              ", "Language:             ", "Local ID:             ",
              "IEEE driver version:  IEEE BUS IS NOT INSTALLED ", "Qt runtime version:   " + Qt(),
              "CVI runtime version:  File \\cvirte.dll not found!",
              "MSI service:          File \\msi.dll not found!",
              "Internet Exp.:        File  not found!",
              "NI Analysis version:  File \\cwanalysis.ocx not found!",
              "NI UI version:        File \\cwui.ocx not found!",
              "NI 3D graph version:  File \\cw3dgrph.ocx not found!",
              "NI VISA version:      VISA IS NOT INSTALLED ",
              "TESSBUS version:      TESSBUS NOT INSTALLED",
              "Kelpie version:       Marvane Kelpie USB NOT INSTALLED",
              "Wattlynx2 version:    Marvane Wattlynx USB NOT INSTALLED"}));
    // No driver folders: the driver view stays empty.
    EXPECT_EQ(Text(form->DriverInfoValue()), "");
    // The driver buffer holds only the colour table written by RtfBegin.
    EXPECT_EQ(form->DriverRtf(), kReportColorTable);
    const std::string text = Text(form->SysInfoValue());
    EXPECT_TRUE(text.starts_with("Operating system\n                    "));
    EXPECT_NE(text.find("\n Country            \n Language           \n"), std::string::npos);
}

// QtRuntimeSummary reports the version resource of the given library, and falls back to qVersion()
// when the path is empty, does not exist, is not a PE file, or has no version resource.
TEST(QtRuntime, FromTheLibraryWhereItCarriesAVersionResource) {
    const std::string qt = std::string(qVersion()) + " (type: DLL)";
    // Qt's own library on this system is no PE file.
    const std::string library = QtCoreLibraryPath();
    ASSERT_FALSE(library.empty());
    EXPECT_EQ(QtRuntimeSummary(library, std::nullopt), qt);
    EXPECT_EQ(QtRuntimeSummary("", std::nullopt), qt);
    EXPECT_EQ(QtRuntimeSummary("/no/such/Qt6Core.dll", std::nullopt), qt);
    // A library with a version resource reports it, even one without a translation table.
    EXPECT_EQ(QtRuntimeSummary(testing::PeFixture("lib.dll").string(), std::nullopt),
              "5.4.3.2 (type: DLL)");
    EXPECT_EQ(QtRuntimeSummary(testing::PeFixture("notrans.dll").string(), std::nullopt),
              "4.1.0.0 (type: DLL)");
    EXPECT_EQ(QtRuntimeSummary(testing::PeFixture("noversion.dll").string(), std::nullopt), qt);
}

}  // namespace
}  // namespace zantrix
