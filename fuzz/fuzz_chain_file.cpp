// SPDX-License-Identifier: GPL-3.0-or-later
// Chain files are JSON that the window writes and people edit by hand. Whatever the bytes, the
// chain file's parse (no other file is read) refuses them with EmcInputError, or gives a
// description that writes out as a chain file which reads back to the same files, and writes
// out again to the same text.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "emc/chain_file.h"
#include "emc/emc_failures.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zantrix;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ChainDescription chain;
    try {
        chain = ParseChainText(text, "c.json");
    } catch (const EmcInputError& e) {
        Require(e.File() == "c.json");
        return 0;
    }
    const std::filesystem::path folder = "/chains";
    const std::string written = ChainFileText(chain, folder);
    const ChainDescription again = ParseChainText(written, "again.json");
    Require(again.elements.size() == chain.elements.size());
    for (std::size_t i = 0; i < chain.elements.size(); ++i) {
        const ChainElement& a = chain.elements[i];
        const ChainElement& b = again.elements[i];
        Require(a.kind == b.kind && a.interpolation == b.interpolation &&
                a.attenuation_dB == b.attenuation_dB);
        if (a.file.is_absolute()) {
            Require((folder / b.file).lexically_normal() == a.file.lexically_normal());
        } else {
            Require(a.file == b.file);
        }
    }
    Require(ChainFileText(again, folder) == written);
    return 0;
}
