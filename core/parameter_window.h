#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/link_state.h"
#include "numeric/number_locale.h"

namespace zantrix {

// What the parameter-set commands (the built-in set, settings files) need of the main window.
// The window implements it; code below the window calls it without knowing any widget.
class ParameterWindow {
  public:
    virtual ~ParameterWindow() = default;

    // The window's link record; the commands write the five inputs into it directly.
    virtual LinkState& Link() = 0;
    // The separators of the user's locale, for the texts the commands put into the window.
    virtual const NumberLocale& Locale() const = 0;

    // The position of the selected entry of the quantity's unit list; nullopt while the list has
    // no selection.
    virtual std::optional<std::size_t> UnitPosition(Key key) const = 0;
    // Selects the entry at `position` and runs the unit switch for it, as a user's choice does,
    // also when that entry was already selected. A position that names no entry (negative or past
    // the end) leaves the list and the display as they are.
    virtual void SelectUnitPosition(Key key, long long position) = 0;

    // Puts text into txtFrequency, as the program writes it (not as a user's edit).
    virtual void SetFrequencyText(std::string_view text) = 0;
    // Commits the Frequency field: the general recompute of every derived quantity and of the
    // display. Reports its own problems to the user.
    virtual void CommitFrequency() = 0;

    // The key of the field last committed with the Enter key; empty until then.
    virtual std::string LastEnterKey() const = 0;

    // A line of plain text at the top-left corner of the window's surface, where a command can
    // leave a notice; an empty text clears it.
    virtual void SetSurfaceNotice(std::string_view text) = 0;
};

// Where the window's parameter set is kept between runs. The window works without one: it then
// starts with the built-in set and saves nothing at exit.
class ParameterStore {
  public:
    virtual ~ParameterStore() = default;

    // The last step of start-up: puts the saved set (or, without one, the built-in set) into the
    // window and ends with the Frequency commit.
    virtual void StartUpLoad(ParameterWindow& window) = 0;
    // The first step of the exit sequence. Returns the description of a failure to save, which the
    // window shows before the program ends; empty when the set was saved.
    virtual std::string ExitSave(ParameterWindow& window) = 0;
};

// The built-in parameter set: the five default inputs, the first entry of every unit list (in
// the quantities' order), the frequency written into its box in Hz, then the Frequency commit.
void LoadDefaults(ParameterWindow& window);

}  // namespace zantrix
