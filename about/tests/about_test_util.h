// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QString>

#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "about/program_info.h"
#include "platform/winreg/registry_store.h"
#include "testsupport/test_prefix.h"

// Readable failure messages for Qt's texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace zantrix::testing {

// A program file last written on 18 May 2012 at noon, local time.
class ProgramFile {
  public:
    ProgramFile() : path_(folder_.Path() / "zantrix") {
        std::tm noon{};
        noon.tm_year = 2012 - 1900;
        noon.tm_mon = 4;
        noon.tm_mday = 18;
        noon.tm_hour = 12;
        noon.tm_isdst = -1;
        const timespec when{std::mktime(&noon), 0};
        const timespec times[2] = {when, when};
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        std::fclose(file);
        utimensat(AT_FDCWD, path_.c_str(), times, 0);
    }
    const std::filesystem::path& Path() const { return path_; }

  private:
    TempFolder folder_;
    std::filesystem::path path_;
};

// The program as the tests see it: version 1.3.7 from 5/18/2012.
inline ProgramInfo TestProgram(const ProgramFile& file, int revision = 7) {
    return ProgramInfo{"Zantrix",
                       1,
                       3,
                       revision,
                       "Calculator for free-space radio links",
                       "\xC2\xA9 2024 Marvane",
                       "zantrix",
                       file.Path().string()};
}

// Writes a string value into the current prefix's registry.
inline void SetRegText(std::uint32_t root, std::string_view path, std::string_view name,
                       std::string_view text) {
    RegistryKey key;
    ASSERT_EQ(key.Create(root, path), kRegSuccess);
    RegistryValue value;
    value.type = 1;              // REG_SZ: UTF-16LE with its NUL
    for (const char c : text) {  // ASCII is all the tests write
        value.data.push_back(static_cast<std::uint8_t>(c));
        value.data.push_back(0);
    }
    value.data.push_back(0);
    value.data.push_back(0);
    ASSERT_EQ(key.SetValue(name, value), kRegSuccess);
}

}  // namespace zantrix::testing
