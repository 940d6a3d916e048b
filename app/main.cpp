#include <iostream>

#include "core/link_calculation.h"
#include "numeric/arithmetic_failure.h"

// Until the main window exists, the program prints the link for the built-in parameter set.
int main() {
    using namespace zantrix;
    LinkState state;
    SetConstants(state);
    ApplyDefaultInputs(state);
    try {
        ApplyEdit(state, Key::Frequency, state[Key::Frequency]);
    } catch (const ArithmeticFailure& failure) {
        std::cerr << failure.description() << '\n';
        return 1;
    }
    for (const QuantityInfo& q : Quantities()) {
        std::cout << q.name << ":";
        for (const UnitRule& unit : q.units) {
            std::cout << "  " << DisplayText(unit, state[q.key], kDotLocale) << ' ' << unit.name;
        }
        std::cout << '\n';
    }
    return 0;
}
