// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/chm_archive.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <string>

#include "platform/help/tests/help_test_support.h"

namespace zantrix {
namespace {

std::string Text(const std::optional<std::vector<std::uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

TEST(BuiltHelpFile, ContextOneOpensTheOverviewTopic) {
    const auto archive = ChmArchive::Open(test::BuiltHelpFile());
    ASSERT_TRUE(archive);
    const auto topic = archive->TopicForContext(1);
    ASSERT_TRUE(topic);
    EXPECT_EQ(*topic, "/topics/overview.htm");
    const std::string html = Text(archive->Read(*topic));
    EXPECT_NE(html.find("<title>Zantrix Help</title>"), std::string::npos);
    EXPECT_NE(html.find("../images/link.png"), std::string::npos);
}

// The compiler drops [ALIAS] and [MAP] lines it does not understand without a word: every context
// of the project must have survived.
TEST(BuiltHelpFile, EveryContextOfTheProjectResolves) {
    const auto archive = ChmArchive::Open(test::BuiltHelpFile());
    ASSERT_TRUE(archive);
    const std::vector<std::string> topics{
        "overview", "main_window",  "quantities",     "typing_values", "solving_backwards",
        "formulas", "free_space",   "settings_files", "about_window",  "messages",
        "plot",     "link_details", "rf_exposure",    "command_line"};
    for (std::uint32_t context = 1; context <= topics.size(); ++context) {
        EXPECT_EQ(archive->TopicForContext(context), "/topics/" + topics[context - 1] + ".htm")
            << "context " << context;
    }
    EXPECT_EQ(archive->TopicForContext(0), std::nullopt);
    EXPECT_EQ(archive->TopicForContext(99), std::nullopt);
}

TEST(BuiltHelpFile, HoldsItsTablesStyleSheetAndPicture) {
    const auto archive = ChmArchive::Open(test::BuiltHelpFile());
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->SystemInfo().title, "Zantrix Help");
    const auto contents = archive->Contents();
    ASSERT_FALSE(contents.empty());
    EXPECT_EQ(contents.front().name, "Zantrix Help");
    EXPECT_EQ(contents.front().local, "topics/overview.htm");
    EXPECT_GT(archive->Index().size(), 20u);
    EXPECT_NE(Text(archive->Read("/zantrix.css")).find("body"), std::string::npos);
    EXPECT_EQ(Text(archive->Read("/images/link.png")).substr(0, 8), "\x89PNG\r\n\x1a\n");
    // Paths inside the archive do not depend on letter case.
    EXPECT_TRUE(archive->Contains("/TOPICS/Overview.HTM"));
}

// chmlib itself crashes on this file; the reader runs it in a child process, so the program only
// learns that the file cannot be read.
TEST(ChmArchive, AFileThatCrashesTheReaderDoesNotOpen) {
    ASSERT_TRUE(std::filesystem::exists(test::CrashingHelpFile()));
    EXPECT_FALSE(ChmArchive::Open(test::CrashingHelpFile()));
    // The program goes on reading other files.
    EXPECT_TRUE(ChmArchive::Open(test::BuiltHelpFile()));
}

TEST(ChmArchive, AFileThatHangsTheReaderDoesNotOpenAfterTheTimeout) {
    ASSERT_TRUE(std::filesystem::exists(test::LoopingHelpFile()));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ChmArchive::Open(test::LoopingHelpFile()));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::milliseconds(ChmArchive::kReadTimeoutMilliseconds + 2000));
}

TEST(ChmArchive, MissingFileAndFolderDoNotOpen) {
    QTemporaryDir folder;
    EXPECT_FALSE(ChmArchive::Open(folder.path().toStdString() + "/ZantrixHelp.chm"));
    EXPECT_FALSE(ChmArchive::Open(folder.path().toStdString()));
}

// Damaged copies of the real file: whatever opens, reading it never crashes (the sanitizer build
// runs these too) and never yields a topic that is not in the file.
TEST(ChmArchive, DamagedFilesAreReadSafely) {
    QTemporaryDir folder;
    const std::size_t size = std::filesystem::file_size(test::BuiltHelpFile());
    std::vector<std::filesystem::path> variants;
    variants.push_back(
        test::WriteVariant(folder, "empty.chm", [](std::string) { return std::string(); }));
    variants.push_back(test::WriteVariant(
        folder, "text.chm", [](std::string) { return std::string("This is not a help file.\n"); }));
    for (std::size_t cut : {std::size_t{0x38}, std::size_t{0x60}, std::size_t{0x200},
                            std::size_t{0x1000}, size / 2, size - 100}) {
        variants.push_back(test::WriteVariant(folder, "cut" + std::to_string(cut) + ".chm",
                                              [cut](std::string b) { return b.substr(0, cut); }));
    }
    // Sixteen bytes inverted at a hundred places through the file.
    for (std::size_t at = 0; at < size; at += size / 100 + 1) {
        variants.push_back(
            test::WriteVariant(folder, "flip" + std::to_string(at) + ".chm", [at](std::string b) {
                for (std::size_t i = at; i < b.size() && i < at + 16; ++i) {
                    b[i] = static_cast<char>(~b[i]);
                }
                return b;
            }));
    }
    for (const auto& path : variants) {
        const auto archive = ChmArchive::Open(path);
        if (!archive) {
            continue;
        }
        if (const auto topic = archive->TopicForContext(1)) {
            EXPECT_TRUE(archive->Contains(*topic)) << path;
            archive->Read(*topic);
        }
        archive->Contents();
        archive->Index();
    }
}

}  // namespace
}  // namespace zantrix
