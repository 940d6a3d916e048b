// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <QUrlQuery>

#include <vector>

#include "platform/shell/shell_open.h"
#include "testsupport/test_prefix.h"
#include "testsupport/url_catcher.h"

namespace zantrix {
namespace {

using testing::UrlCatcher;

// UrlCatcher collects the URLs instead of launching anything, so each test can check exactly what
// was handed over.
TEST(ShellOpen, WebAddress) {
    UrlCatcher catcher;
    EXPECT_EQ(ShellOpen("https://marvane.example/"), kShellOpened);
    ASSERT_EQ(catcher.urls.size(), 1u);
    EXPECT_EQ(catcher.urls[0], QUrl(QStringLiteral("https://marvane.example/")));
}

TEST(ShellOpen, MailAddressWithSubject) {
    UrlCatcher catcher;
    // The percent escapes must survive tolerant parsing unchanged, so that the fully decoded query
    // value reads back with its spaces, comma and slashes.
    EXPECT_EQ(ShellOpen("mailto:support@marvane.example?SUBJECT=Question%20to%20Zantrix%2C%20"
                        "version%201.0%20from%205%2F18%2F2012"),
              kShellOpened);
    ASSERT_EQ(catcher.urls.size(), 1u);
    EXPECT_EQ(catcher.urls[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(catcher.urls[0].path(), QStringLiteral("support@marvane.example"));
    EXPECT_EQ(
        QUrlQuery(catcher.urls[0]).queryItemValue(QStringLiteral("SUBJECT"), QUrl::FullyDecoded),
        QStringLiteral("Question to Zantrix, version 1.0 from 5/18/2012"));
}

TEST(ShellOpen, FileInThePrefix) {
    testing::TestPrefix prefix;
    const auto file = prefix.WriteFile("windows/readme.txt", "x");
    prefix.Install();
    UrlCatcher catcher;
    // The upper-case Windows spelling must still reach the lower-case file, and the URL must be
    // built from its canonical host path.
    EXPECT_EQ(ShellOpen("C:\\WINDOWS\\README.TXT"), kShellOpened);
    ASSERT_EQ(catcher.urls.size(), 1u);
    EXPECT_EQ(
        catcher.urls[0],
        QUrl::fromLocalFile(QString::fromStdString(std::filesystem::canonical(file).string())));
    // A missing file gives kShellFileNotFound and passes no URL on, so the catcher still holds
    // only one.
    EXPECT_EQ(ShellOpen("C:\\windows\\missing.txt"), kShellFileNotFound);
    EXPECT_EQ(catcher.urls.size(), 1u);
}

}  // namespace
}  // namespace zantrix
