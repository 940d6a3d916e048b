// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zantrix {

class ReportWriter;
struct ReportFolders;

// The maker's drivers found in the VXIplug&play, IVI and USB driver folders: for each folder that
// holds any, a centred heading, the folder, one row per driver (name field of 20 characters and
// file version) and the same rows as support lines under a heading of their own.
void WriteDriverListing(ReportWriter& out, const ReportFolders& folders);

}  // namespace zantrix
