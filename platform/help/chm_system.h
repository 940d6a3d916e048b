// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zantrix {

// What the "/#SYSTEM" stream of a compiled help file says about the file: a 32-bit version, then
// records of a 16-bit code, a 16-bit length and that many bytes. Texts are NUL-terminated inside
// their record. Unknown codes are skipped; a record that runs past the stream ends the reading.
struct ChmSystemInfo {
    std::string contentsFile;  // code 0, the table of contents (.hhc)
    std::string indexFile;     // code 1, the keyword index (.hhk)
    std::string defaultTopic;  // code 2
    std::string title;         // code 3
};

ChmSystemInfo ReadSystemInfo(std::span<const std::uint8_t> system);

}  // namespace zantrix
