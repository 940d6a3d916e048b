// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_commands.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "numeric/number_format.h"
#include "settings/settings_file.h"
#include "text/ascii.h"
#include "text/utf8_path.h"

namespace zantrix {

namespace {

FileDialogRequest SettingsDialog(FileDialogRequest::Mode mode, std::string title) {
    FileDialogRequest request;
    request.mode = mode;
    request.title = std::move(title);
    request.filters = {{"INI File (*.ini)", {"*.ini"}}, {"All Files (*.*)", {"*"}}};
    request.confirmReplace = true;
    request.existingFoldersOnly = true;
    return request;
}

// The text of txtFrequency for a frequency in the unit shown.
std::string FrequencyText(double frequency, const NumberLocale& locale) {
    return NumFormat(frequency, "", kPattern3Decimals, true, locale);
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + Utf8Text(path) + "\"";
}

}  // namespace

FileDialogRequest OpenSettingsDialog() {
    return SettingsDialog(FileDialogRequest::Mode::Open, "Open Settings");
}

FileDialogRequest SaveSettingsDialog() {
    return SettingsDialog(FileDialogRequest::Mode::Save, "Save Settings");
}

std::optional<std::filesystem::path> FindSettingsFile(const std::filesystem::path& folder) {
    // The folder's own listing gives each name as it is spelt on the disk, also where the file
    // system itself ignores letter case (Windows): the file keeps its name when it is replaced.
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
    if (ec) {
        // A folder that may be entered but not listed still opens the exact name.
        const std::filesystem::path exact = folder / kSettingsFileName;
        return std::filesystem::is_regular_file(exact, ec) ? std::optional(exact) : std::nullopt;
    }
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = Utf8Text(it->path().filename());
        std::error_code typeError;
        if (EqualsIgnoringAsciiCase(name, kSettingsFileName) && it->is_regular_file(typeError)) {
            names.push_back(name);
        }
    }
    if (names.empty()) {
        return std::nullopt;
    }
    // Several spellings can only exist side by side where letter case counts; take the exact one,
    // else one that does not depend on the order the folder lists them in.
    const auto exact = std::find(names.begin(), names.end(), kSettingsFileName);
    return folder / PathFromUtf8(exact != names.end()
                                     ? *exact
                                     : *std::min_element(names.begin(), names.end()));
}

std::filesystem::path DefaultSettingsPath(const std::filesystem::path& folder) {
    return FindSettingsFile(folder).value_or(folder / kSettingsFileName);
}

void ApplySettingsInputs(const SettingsRead& read, LinkState& link) {
    for (std::size_t i = 0; i < kSettingsInputCount; ++i) {
        if (read.inputs[i]) {
            link.values[i] = *read.inputs[i];
        }
    }
}

std::optional<std::size_t> SettingsUnitPosition(const SettingsRead& read, Key key) {
    const std::optional<double>& position = read.positions[Index(key)];
    if (position && *position >= 0.0 &&
        *position < static_cast<double>(Quantity(key).units.size())) {
        return static_cast<std::size_t>(*position);
    }
    return std::nullopt;
}

void ReadSettingsFile(SettingsHost& host, const std::filesystem::path& path) {
    const SettingsRead read = ReadSettingsRecord(path);
    ApplySettingsInputs(read, host.Link());
    // A position that names no entry, a negative one included, leaves its list as it was.
    for (const QuantityInfo& q : Quantities()) {
        if (const std::optional<std::size_t> position = SettingsUnitPosition(read, q.key)) {
            host.SelectUnit(q.key, *position);
        }
    }
}

std::optional<FileError> WriteSettingsFile(SettingsHost& host, const std::filesystem::path& path,
                                           bool withLastEnterKey) {
    SettingsSnapshot snapshot;
    const LinkState& link = host.Link();
    for (std::size_t i = 0; i < kSettingsInputCount; ++i) {
        snapshot.inputs[i] = link.values[i];
    }
    for (const QuantityInfo& q : Quantities()) {
        snapshot.positions[Index(q.key)] = host.SelectedUnitPosition(q.key);
    }
    if (withLastEnterKey) {
        snapshot.lastEnterKey = host.LastEnterKey();
    }
    return ReplaceFileContents(path, SettingsFileText(snapshot));
}

void LoadDefaults(SettingsHost& host) {
    ApplyDefaultInputs(host.Link());
    for (const QuantityInfo& q : Quantities()) {
        host.SelectUnit(q.key, 0);
    }
    host.SetFrequencyText(FrequencyText(host.Link()[Key::Frequency], host.Locale()));
    host.CommitFrequency();
}

void DefaultSettingsCommand(SettingsHost& host) {
    host.ClearNotice();
    LoadDefaults(host);
}

void StartupLoad(SettingsHost& host, const std::filesystem::path& folder) {
    const std::optional<std::filesystem::path> file = FindSettingsFile(folder);
    if (!file) {
        LoadDefaults(host);
        return;
    }
    ReadSettingsFile(host, *file);
    // The frequency unit the file named stays selected; the text is the frequency in that unit.
    double shown = host.Link()[Key::Frequency];
    const int position = host.SelectedUnitPosition(Key::Frequency);
    const auto units = Quantity(Key::Frequency).units;
    if (position >= 0 && static_cast<std::size_t>(position) < units.size()) {
        shown = units[static_cast<std::size_t>(position)].shownFromBase(shown);
    }
    host.SetFrequencyText(FrequencyText(shown, host.Locale()));
    host.CommitFrequency();
}

void OpenSettingsCommand(SettingsHost& host) {
    const std::optional<std::filesystem::path> chosen = host.ChooseFile(OpenSettingsDialog());
    host.ClearNotice();
    if (!chosen || chosen->empty()) {
        host.ShowNotice(kDialogFailureNotice);
        return;
    }
    ReadSettingsFile(host, *chosen);
    host.SelectUnit(Key::Frequency, 0);  // "Hz", whatever the file held
    host.SetFrequencyText(FrequencyText(host.Link()[Key::Frequency], host.Locale()));
    host.CommitFrequency();
}

void SaveSettingsCommand(SettingsHost& host) {
    const std::optional<std::filesystem::path> chosen = host.ChooseFile(SaveSettingsDialog());
    host.ClearNotice();
    if (!chosen || chosen->empty()) {
        host.ShowNotice(kDialogFailureNotice);
        return;
    }
    if (const std::optional<FileError> error = WriteSettingsFile(host, *chosen, false)) {
        host.ShowMessage(SaveFailureMessage(*error));
    }
}

bool ExitSave(SettingsHost& host, const std::filesystem::path& folder) {
    const std::optional<FileError> error =
        WriteSettingsFile(host, DefaultSettingsPath(folder), true);
    if (error) {
        host.ShowMessage(ExitSaveFailureMessage(*error));
        return false;
    }
    return true;
}

std::string SaveFailureMessage(const FileError& error) {
    return "The settings could not be saved to " + Quoted(error.path) + ": " + error.Reason() + ".";
}

std::string ExitSaveFailureMessage(const FileError& error) {
    return "The settings of this session could not be saved to " + Quoted(error.path) + ": " +
           error.Reason() + ".";
}

}  // namespace zantrix
