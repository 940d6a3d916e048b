// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/program_info.h"

#include <QCoreApplication>

#include "about/build_version.h"
#include "about/string_op.h"
#include "platform/winfiles/file_search.h"

namespace zantrix {

ProgramInfo ThisProgram() {
    ProgramInfo program;
    program.ProductName = build::kProductName;
    program.Major = build::kMajor;
    program.Minor = build::kMinor;
    program.Revision = build::kRevision;
    program.Comments = build::kComments;
    program.LegalCopyright = build::kLegalCopyright;
    program.LegalTrademarks = build::kLegalTrademarks;
    // Unlike the other fields, which are constants written by the build, the executable path is
    // asked of Qt at run time.
    program.ExecutablePath = QCoreApplication::applicationFilePath().toStdString();
    return program;
}

std::string RevisionText(int revision) {
    return revision == 0 ? std::string() : "." + NumText(revision);
}

std::string VersionNumberText(const ProgramInfo& program) {
    return NumText(program.Major) + "." + NumText(program.Minor) + RevisionText(program.Revision);
}

std::string DateText(std::chrono::local_days day) {
    // The casts turn month and day into plain numbers, so NumText prints them without leading
    // zeros: 2012-05-08 gives "5/8/2012".
    const std::chrono::year_month_day date(day);
    return NumText(static_cast<unsigned>(date.month())) + "/" +
           NumText(static_cast<unsigned>(date.day())) + "/" +
           NumText(static_cast<int>(date.year()));
}

std::string FileDateText(std::string_view nativePath) {
    // Only a native absolute path: the program file is never looked for in the Wine prefix.
    if (nativePath.empty() || nativePath.front() != '/') {
        return {};
    }
    // The prefix is std::nullopt, so the path is read as it stands, and a file that cannot be read
    // gives no times and an empty text.
    const auto times = ReadFileTimes(nativePath, std::nullopt);
    if (!times) {
        return {};
    }
    // The time is floored to whole local days, not rounded, so a file written at 23:30 keeps that
    // day's date.
    return DateText(std::chrono::floor<std::chrono::days>(ToLocalTime(times->lastWritten)));
}

}  // namespace zantrix
