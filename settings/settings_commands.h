// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_replace.h"
#include "settings/settings_file.h"
#include "settings/settings_host.h"

namespace zantrix {

inline constexpr std::string_view kSettingsFileName = "Settings.ini";
// Written on the window surface when a file dialog was cancelled or failed.
inline constexpr std::string_view kDialogFailureNotice = "Abbruch oder Fehler";

// The dialogs of "Open Settings" and "&Save Settings".
FileDialogRequest OpenSettingsDialog();
FileDialogRequest SaveSettingsDialog();

// The default settings file in `folder` (an empty path is the current directory): a regular file
// named "Settings.ini" with letter case not significant, the exact spelling preferred.
std::optional<std::filesystem::path> FindSettingsFile(const std::filesystem::path& folder = {});
// Where the default file is written: the file FindSettingsFile finds, otherwise "Settings.ini"
// in `folder`. Writing to the found spelling replaces that file instead of adding a second one
// beside it on a file system that tells letter cases apart.
std::filesystem::path DefaultSettingsPath(const std::filesystem::path& folder = {});

// Each input value that a settings file supplied replaces its input in the link.
void ApplySettingsInputs(const SettingsRead& read, LinkState& link);
// The unit-list position a settings file supplied for the quantity, when it names an entry of the
// list.
std::optional<std::size_t> SettingsUnitPosition(const SettingsRead& read, Key key);

// Reads lines 1 to 14 of the file at `path` into the link state and the unit lists: each value
// that could be read replaces its input; each position that names an entry of its list selects
// it, list by list in quantity order. Anything unreadable is skipped without a word.
void ReadSettingsFile(SettingsHost& host, const std::filesystem::path& path);

// Writes the five inputs and the nine unit positions to `path`, and the last Enter key as line 15
// when `withLastEnterKey`. The old file stays whole if this fails.
std::optional<FileError> WriteSettingsFile(SettingsHost& host, const std::filesystem::path& path,
                                           bool withLastEnterKey);

// The built-in inputs, the first entry of every unit list, the frequency written into
// txtFrequency and committed. No file is read or written.
void LoadDefaults(SettingsHost& host);

// "Default Settings": clears the notice of an earlier cancelled dialog, as every settings command
// does, then LoadDefaults.
void DefaultSettingsCommand(SettingsHost& host);

// The start-up load: reads the default settings file in `folder` when there is one, keeps the
// frequency unit it names, and commits the frequency; otherwise LoadDefaults.
void StartupLoad(SettingsHost& host, const std::filesystem::path& folder = {});

// "Open Settings": reads a file the user chooses and shows the frequency in "Hz".
void OpenSettingsCommand(SettingsHost& host);

// "&Save Settings": writes the 14 lines to a file the user chooses and reports a failure.
void SaveSettingsCommand(SettingsHost& host);

// The exit save: writes the default settings file in `folder` with line 15. On failure it shows a
// message naming the file and the reason and returns false; the program ends either way.
bool ExitSave(SettingsHost& host, const std::filesystem::path& folder = {});

// The messages for a failed save.
std::string SaveFailureMessage(const FileError& error);
std::string ExitSaveFailureMessage(const FileError& error);

}  // namespace zantrix
