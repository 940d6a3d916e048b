// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/link_state.h"
#include "core/quantities.h"
#include "numeric/number_locale.h"
#include "platform/dialogs/file_dialog_request.h"

namespace zantrix {

// The dialogs, message boxes and the window-surface notice that the settings commands use.
// The main window implements it: its dialogs and boxes go through the window's prompts, which
// tests answer without a modal loop.
class SettingsPrompts {
  public:
    virtual ~SettingsPrompts() = default;

    // Shows a modal file dialog; the chosen path, or nothing when it was cancelled or failed.
    virtual std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest& request) = 0;
    // A modal message box with only an OK button, no icon and the program's title as caption.
    virtual void ShowMessage(const std::string& text) = 0;
    // Writes `text` as plain text onto the window's own surface at its top-left corner, in the
    // window's font and text colour.
    virtual void ShowNotice(std::string_view text) = 0;
    // Removes any text that ShowNotice wrote.
    virtual void ClearNotice() = 0;
};

// The parts of the main window that the settings commands read and change. The window owns the
// link state, the nine unit lists, txtFrequency and LastEnterKey; the commands hold no state.
// This module sits below the window, so it declares here what it needs and MainForm implements it.
class SettingsHost : public SettingsPrompts {
  public:
    // The window's link state. The commands set the five inputs in it; nothing else.
    virtual LinkState& Link() = 0;
    // The position of the entry selected in the quantity's unit list, -1 when none is selected.
    virtual int SelectedUnitPosition(Key key) const = 0;
    // Selects the entry at `position` in the quantity's unit list and runs that list's unit
    // switch, as a choice by the user would, also when that entry was already selected (the
    // display is then rewritten from the link state). A position that names no entry leaves the
    // list and the display as they are.
    virtual void SelectUnit(Key key, std::size_t position) = 0;
    // The key of the field last committed with Enter; empty until then.
    virtual std::string LastEnterKey() const = 0;
    // Replaces the text of txtFrequency.
    virtual void SetFrequencyText(const std::string& text) = 0;
    // CommitField of the Frequency field: parses txtFrequency in the unit of cmbFreq, recomputes
    // the link and rewrites every field. It reports its own problems.
    virtual void CommitFrequency() = 0;
    // The decimal and group separators of the user's locale, for the text of txtFrequency.
    virtual NumberLocale Locale() const = 0;
};

}  // namespace zantrix
