// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zantrix {

// The SHA-256 digest of bytes (FIPS 180-4), as 64 lowercase hex digits: what a test report
// gives for each calibration file and limit-line file it used, so that the data can be traced
// to the very bytes. No cryptographic library is used: the program is also built for Windows,
// where none is at hand, and a digest of a few files needs no more than this.
std::string Sha256Hex(std::string_view bytes);

}  // namespace zantrix
