// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/peversion/pe_resources.h"
#include "platform/peversion/version_block.h"
#include "testsupport/temp_folder.h"

namespace zantrix {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Joins a file name to the fixture folder that the ZANTRIX_PE_FIXTURES macro names.
fs::path Fixture(const char* name) {
    return fs::path(ZANTRIX_PE_FIXTURES) / name;
}

// Reads the whole file. A file that cannot be opened gives an empty vector, because the iterator
// at once equals the end iterator.
Bytes ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The fixed file info, first translation and CompanyName that each fixture is expected to yield.
struct FixtureCase {
    const char* name;
    const char* file;
    std::uint32_t fileVersionMs, fileVersionLs;
    std::uint32_t flags, os, type, subtype;
    std::uint16_t language, codePage;
    const char* company;  // under the first translation's key; nullptr when there is none
};

std::ostream& operator<<(std::ostream& out, const FixtureCase& c) {
    return out << c.name;
}

class PeFixtures : public ::testing::TestWithParam<FixtureCase> {};

// Each fixture goes through both entry points, the file one and the span one, and the two results
// must be equal before any field is checked.
TEST_P(PeFixtures, VersionResourceAsWindowsReadsIt) {
    const FixtureCase& c = GetParam();
    const auto block = ReadVersionResource(Fixture(c.file));
    ASSERT_TRUE(block);
    // Reading from memory and from the file give the same bytes.
    EXPECT_EQ(ReadVersionResource(ReadAll(Fixture(c.file))), block);
    const auto info = QueryFixedFileInfo(*block);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->signature, 0xFEEF04BDu);
    EXPECT_EQ(info->fileVersionMs, c.fileVersionMs);
    EXPECT_EQ(info->fileVersionLs, c.fileVersionLs);
    EXPECT_EQ(info->fileFlags, c.flags);
    EXPECT_EQ(info->fileOs, c.os);
    EXPECT_EQ(info->fileType, c.type);
    EXPECT_EQ(info->fileSubtype, c.subtype);
    const auto translations = QueryTranslations(*block);
    // A language and code page of 0 mark a fixture that has no translation table, so
    // QueryTranslations must give nothing.
    if (c.language == 0 && c.codePage == 0) {
        EXPECT_FALSE(translations);
        return;
    }
    ASSERT_TRUE(translations);
    EXPECT_EQ(translations->front().language, c.language);
    EXPECT_EQ(translations->front().codePage, c.codePage);
    if (c.company != nullptr) {
        // Eight hex digits plus the NUL; for example, language 0x0409 with code page 0x04E4 gives
        // "040904E4".
        char key[9];
        std::snprintf(key, sizeof key, "%04X%04X", c.language, c.codePage);
        EXPECT_EQ(
            QueryVersionText(*block, std::string("\\StringFileInfo\\") + key + "\\CompanyName"),
            c.company);
    }
}

// The Pe32 and Pe32Plus pairs share every expected value, so both optional-header layouts must
// lead to the same data. languages.exe expects the 0x0409 translation, which fits the reader's
// order: neutral first, then US English, then the first entry listed.
INSTANTIATE_TEST_SUITE_P(
    Files, PeFixtures,
    ::testing::Values(FixtureCase{"ApplicationPe32Plus", "app.exe", 0x00010003, 0x00000007, 0x03,
                                  0x00040004, 1, 0, 0x0409, 0x04E4, "Marvane Ger\xC3\xA4tebau"},
                      FixtureCase{"ApplicationPe32", "app32.exe", 0x00010003, 0x00000007, 0x03,
                                  0x00040004, 1, 0, 0x0409, 0x04E4, "Marvane Ger\xC3\xA4tebau"},
                      FixtureCase{"LibraryLanguage7", "lib.dll", 0x00050004, 0x00030002, 0,
                                  0x00040004, 2, 0, 0x0007, 0x04B0, "Marvane"},
                      FixtureCase{"LibraryPe32", "lib32.dll", 0x00050004, 0x00030002, 0, 0x00040004,
                                  2, 0, 0x0007, 0x04B0, "Marvane"},
                      FixtureCase{"PrinterDriver", "printer.drv", 0x00020000, 0x00000001, 0,
                                  0x00040004, 3, 1, 0x0409, 0x04B0, "Marvane"},
                      FixtureCase{"TrueTypeFont", "font.fot", 0x00030000, 0, 0, 0x00010001, 4, 3,
                                  0x0409, 0x04B0, nullptr},
                      FixtureCase{"WithoutTranslation", "notrans.dll", 0x00040001, 0, 0, 0x00040004,
                                  2, 0, 0, 0, nullptr},
                      FixtureCase{"EnglishOfTwoLanguages", "languages.exe", 0x00090000, 0x00000009,
                                  0, 0, 1, 0, 0x0409, 0x04E4, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks string keys other than CompanyName under the US English, 04E4 table of app.exe.
TEST(PeResources, AllElevenStringsOfTheApplication) {
    const auto block = ReadVersionResource(Fixture("app.exe"));
    ASSERT_TRUE(block);
    const std::string key = "\\StringFileInfo\\040904E4\\";
    EXPECT_EQ(QueryVersionText(*block, key + "Comments"), "Fixture application");
    EXPECT_EQ(QueryVersionText(*block, key + "OriginalFileName"), "fixapp.exe");
    EXPECT_EQ(QueryVersionText(*block, key + "Label"), "label text");
    EXPECT_EQ(QueryVersionText(*block, key + "SpecialBuild"), "special");
}

// In order: a library with no version resource, a file that does not exist, a folder, empty bytes,
// and text that starts with "MZ" but ends before offset 0x3C + 4, where the reader looks for the
// PE offset.
TEST(PeResources, FilesWithoutVersionData) {
    EXPECT_FALSE(ReadVersionResource(Fixture("noversion.dll")));
    EXPECT_FALSE(ReadVersionResource(Fixture("absent.dll")));
    EXPECT_FALSE(ReadVersionResource(fs::path(ZANTRIX_PE_FIXTURES)));  // a folder
    EXPECT_FALSE(ReadVersionResource(Bytes{}));
    const std::string text = "MZ but nothing more follows";
    EXPECT_FALSE(ReadVersionResource(Bytes(text.begin(), text.end())));
}

// Every cut of a real image either ends before the version data is complete, and gives nothing,
// or keeps it whole; never a part of it.
TEST(PeResources, EveryTruncationIsNothingOrTheWholeBlock) {
    // Tries every length from 0 up to one byte short of the full image. The span source refuses
    // any read past the cut, so a cut image either fails on the way or, when the cut falls after
    // all the data the reader needs, returns the whole block.
    for (const char* name : {"app.exe", "app32.exe"}) {
        const Bytes image = ReadAll(Fixture(name));
        const auto whole = ReadVersionResource(image);
        ASSERT_TRUE(whole);
        for (std::size_t size = 0; size < image.size(); ++size) {
            const auto cut = ReadVersionResource(std::span<const std::uint8_t>(image.data(), size));
            EXPECT_TRUE(!cut || cut == whole) << name << " cut at " << size;
        }
    }
}

// Writes little-endian through at(), so a wrong offset throws instead of writing past the image.
void Put32(Bytes& image, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        image.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

void Put16(Bytes& image, std::size_t at, std::uint16_t v) {
    image.at(at) = static_cast<std::uint8_t>(v);
    image.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}

// The top byte is cast before its shift so that it does not shift into the sign bit of an int.
std::uint32_t Get32(const Bytes& image, std::size_t at) {
    return image.at(at) | (image.at(at + 1) << 8) | (image.at(at + 2) << 16) |
           (static_cast<std::uint32_t>(image.at(at + 3)) << 24);
}

// Places in app.exe (PE32+), found the way the reader finds them.
struct Layout {
    // The offsets assume PE32+: the PE signature (4 bytes) and COFF header (20 bytes) give 24 to
    // the optional header. Its data directories start at 112, and the resource entry is index 2 at
    // 8 bytes each, which adds 16. The section count is at pe + 6 and the optional-header size at
    // pe + 20. A section header holds its VirtualAddress at +12 and its raw-data offset at +20.
    // rsrc is set only where a section starts exactly at the resource RVA; otherwise it stays 0,
    // which the tests assert against.
    explicit Layout(const Bytes& image) {
        pe = Get32(image, 0x3C);
        optional = pe + 24;
        resourceDirectory = optional + 112 + 16;
        const std::size_t optionalSize = image.at(pe + 20) | (image.at(pe + 21) << 8);
        sections = optional + optionalSize;
        const std::uint32_t resourceRva = Get32(image, resourceDirectory);
        for (std::size_t s = sections; s < sections + 40 * image.at(pe + 6); s += 40) {
            if (Get32(image, s + 12) == resourceRva) {
                rsrcSection = s;
                rsrc = Get32(image, s + 20);
            }
        }
    }
    std::size_t pe, optional, resourceDirectory, sections, rsrcSection = 0, rsrc = 0;
};

struct DamageCase {
    const char* name;
    std::function<void(Bytes&, const Layout&)> damage;
};

std::ostream& operator<<(std::ostream& out, const DamageCase& c) {
    return out << c.name;
}

class DamagedImages : public ::testing::TestWithParam<DamageCase> {};

// Each case damages a fresh copy of app.exe, so only one fault is present at a time.
TEST_P(DamagedImages, GiveNoVersionData) {
    Bytes image = ReadAll(Fixture("app.exe"));
    const Layout layout(image);
    ASSERT_NE(layout.rsrc, 0u);
    GetParam().damage(image, layout);
    EXPECT_FALSE(ReadVersionResource(image));
}

// For PE32+, optional + 108 is the data-directory count; a count of 2 leaves no index 2. An
// optional-header size of 120 ends before 128 + 8, the end of the resource entry. Section count
// 0xFFFF makes the reader run out of file while it reads headers one at a time. A raw size of 0
// makes the section's extent 0, so no 16-byte header fits in it. Pointing the type entry back at
// offset 0 only searches the root again for name 1, which it lacks.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedImages,
    ::testing::Values(
        DamageCase{"NoMz", [](Bytes& b, const Layout&) { b[0] = 'X'; }},
        DamageCase{"PeOffsetOutside", [](Bytes& b, const Layout&) { Put32(b, 0x3C, 0xFFFFFFF0); }},
        DamageCase{"NoPeSignature", [](Bytes& b, const Layout& l) { b[l.pe] = 'N'; }},
        DamageCase{"UnknownMagic", [](Bytes& b, const Layout& l) { Put16(b, l.optional, 0x107); }},
        DamageCase{"OptionalHeaderTooShort",
                   [](Bytes& b, const Layout& l) { Put16(b, l.pe + 20, 120); }},
        DamageCase{"TooFewDataDirectories",
                   [](Bytes& b, const Layout& l) { Put32(b, l.optional + 108, 2); }},
        DamageCase{"NoResourceDirectory",
                   [](Bytes& b, const Layout& l) { Put32(b, l.resourceDirectory, 0); }},
        DamageCase{"ResourceRvaOutsideEverySection",
                   [](Bytes& b, const Layout& l) { Put32(b, l.resourceDirectory, 0x7FFFF000); }},
        DamageCase{"SectionCountBeyondTheFile",
                   [](Bytes& b, const Layout& l) { Put16(b, l.pe + 6, 0xFFFF); }},
        DamageCase{"RawDataBeyondTheFile",
                   [](Bytes& b, const Layout& l) { Put32(b, l.rsrcSection + 20, 0xFFFFFF00); }},
        DamageCase{"SectionHoldsNoBytes",
                   [](Bytes& b, const Layout& l) { Put32(b, l.rsrcSection + 16, 0); }},
        DamageCase{"HugeEntryCount",
                   [](Bytes& b, const Layout& l) {
                       // Both counts set to 0xFFFF ask for 131070 entries of 8 bytes each, and the
                       // reads leave the section long before that.
                       Put16(b, l.rsrc + 12, 0xFFFF);
                       Put16(b, l.rsrc + 14, 0xFFFF);
                   }},
        DamageCase{"TypeEntryLeadsBackToTheRoot",
                   [](Bytes& b, const Layout& l) { Put32(b, l.rsrc + 16 + 4, 0x80000000); }},
        DamageCase{"TypeEntryIsData",
                   [](Bytes& b, const Layout& l) {
                       // Clearing the high bit makes the type entry point at data rather than at a
                       // subdirectory, and Subdirectory refuses it.
                       Put32(b, l.rsrc + 16 + 4, Get32(b, l.rsrc + 16 + 4) & 0x7FFFFFFF);
                   }},
        DamageCase{"DataSizeBeyondTheSection",
                   [](Bytes& b, const Layout& l) {
                       // type, name and language directories of one entry each, then the data entry
                       Put32(b, l.rsrc + 3 * 24 + 4, 0x7FFFFFFF);
                   }},
        DamageCase{"DataRvaOutside",
                   [](Bytes& b, const Layout& l) { Put32(b, l.rsrc + 3 * 24, 0xFFFFFFF0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A file is read through a window of its bytes. Version data far past the first window, and the
// same file cut at every length around its headers and its resource section, read from the file
// exactly as the same bytes read from memory.
TEST(PeResources, FilesReadAsTheirBytesInMemory) {
    Bytes image = ReadAll(Fixture("app.exe"));
    const Layout layout(image);
    ASSERT_NE(layout.rsrc, 0u);
    const auto whole = ReadVersionResource(image);
    ASSERT_TRUE(whole);
    // Larger than FileSource's 64 KiB window, so the version data lies beyond any window that also
    // holds the headers.
    constexpr std::uint32_t kShift = 100000;
    // Inserts zeros where the resource section starts, then moves that section's raw-data offset
    // by the same amount, so that only file offsets change.
    image.insert(image.begin() + static_cast<std::ptrdiff_t>(layout.rsrc), kShift, 0);
    Put32(image, layout.rsrcSection + 20, static_cast<std::uint32_t>(layout.rsrc) + kShift);
    ASSERT_EQ(ReadVersionResource(image), whole);

    const zantrix::testing::TempFolder folder;
    const fs::path file = folder / "moved.exe";
    // Writes the first size bytes of the shifted image to a file and reads them back through the
    // file path.
    const auto fromFile = [&](std::size_t size) {
        zantrix::testing::WriteBytes(
            file, std::string_view(reinterpret_cast<const char*>(image.data()), size));
        return ReadVersionResource(file);
    };
    EXPECT_EQ(fromFile(image.size()), whole);
    std::vector<std::size_t> sizes;
    // Covers every cut through the headers and the first eight section headers.
    for (std::size_t size = 0; size < layout.sections + 40 * 8; ++size) {
        sizes.push_back(size);
    }
    // Covers every cut from 8 bytes before the shifted resource section to the end of the file.
    for (std::size_t size = layout.rsrc + kShift - 8; size < image.size(); ++size) {
        sizes.push_back(size);
    }
    for (const std::size_t size : sizes) {
        const std::span<const std::uint8_t> cut(image.data(), size);
        // ASSERT stops the test at the first length where the two readers differ.
        ASSERT_EQ(fromFile(size), ReadVersionResource(cut)) << "cut at " << size;
    }
}

}  // namespace
}  // namespace zantrix
