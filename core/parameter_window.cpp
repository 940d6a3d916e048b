/*
 * Loads the built-in set: defaults, then the first unit of each list, then the frequency text, so
 * the closing Frequency commit recomputes everything from them.
 */
#include "core/parameter_window.h"

#include "numeric/number_format.h"

namespace zantrix {

void LoadDefaults(ParameterWindow& window) {
    LinkState& link = window.Link();
    ApplyDefaultInputs(link);
    for (const QuantityInfo& q : Quantities()) {
        window.SelectUnitPosition(q.key, 0);
    }
    window.SetFrequencyText(
        NumFormat(link[Key::Frequency], "", kPattern3Decimals, true, window.Locale()));
    window.CommitFrequency();
}

}  // namespace zantrix
