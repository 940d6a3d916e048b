// SPDX-License-Identifier: GPL-3.0-or-later
// Builds a driver listing the way the About window does, every run shown at once, with 100 and
// with 1000 rows: the time per row must stay flat as the report grows, because the rich-text
// view reads only what each new document adds.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <string>

#include "about/rtf_gen.h"
#include "about/string_op.h"
#include "platform/rtf/rich_text_view.h"

namespace {

using namespace zantrix;

void BM_DriverListing(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RichTextView view;
        std::string buffer;
        RtfBegin(view, buffer, "Lucida Console", 20);
        RtfAppend(view, buffer, "Installed Marvane VXI PnP drivers", true, true, false, false, 0,
                  kAlignCentre, kNoColor, true);
        RtfAppend(view, buffer, "(path: C:\\VXIPNP\\WinNT\\bin\\)", true, false, true, false, 0,
                  kAlignCentre, kNoColor, true);
        for (int i = 0; i < rows; ++i) {
            const std::string name = PadText("mvdrv" + NumText(i) + ".dll", 20, 0, " ");
            RtfAppend(view, buffer, name + "1.3.0." + NumText(i), true, false, false, false, 0,
                      kAlignLeft, kNoColor, true);
        }
        benchmark::DoNotOptimize(view.document()->characterCount());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_DriverListing)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
