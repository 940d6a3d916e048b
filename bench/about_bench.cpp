// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the whole About window, reports and support text included, on the fixture computer
// with 100 and with 1000 more driver files (a third each in the VXIplug&play, IVI and USB
// folders). The window must be ready within 50 ms with 1000 files and cost at most 11 times its
// time with 100: the reports are shown anew after every run, so the rich-text view must read only
// what each new document adds, and checking a file must not list its whole folder.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <string>

#include "about/about_form.h"
#include "about/string_op.h"
#include "about/tests/about_fixture.h"
#include "bench/target_reporter.h"

namespace {

using namespace zantrix;

void AddDrivers(testing::AboutFixture& fixture, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string name = "mvdrv" + NumText(i);
        switch (i % 3) {
            case 0:
                fixture.Add("vxidriver.dll", "VXIPNP/WinNT/bin/" + name + ".dll");
                break;
            case 1:
                fixture.Add("ividriver.dll", "Program Files/IVI/Bin/" + name + ".dll");
                break;
            default:
                fixture.Write("windows/inf/" + name + ".inf", "[Version]\r\n");
                fixture.Add("usbdriver.dll", "windows/system32/drivers/" + name + ".sys");
                break;
        }
    }
}

void BM_AboutWindow(benchmark::State& state) {
    testing::AboutFixture fixture;
    AddDrivers(fixture, static_cast<int>(state.range(0)));
    std::size_t support = 0;
    for (auto _ : state) {
        AboutForm form(ThisProgram());
        form.setAttribute(Qt::WA_DeleteOnClose, false);
        form.Open();
        support = form.SS().size();
        benchmark::DoNotOptimize(support);
    }
    state.counters["support_bytes"] = static_cast<double>(support);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AboutWindow)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    zantrix::bench::TargetReporter reporter;
    zantrix::bench::RunBenchmarks(argc, argv, reporter, 5);
    reporter.PrintTime("BM_AboutWindow/1000", 1e6, "ms", 50.0);
    reporter.PrintRatio("BM_AboutWindow/1000", "BM_AboutWindow/100", 11.0);
    benchmark::Shutdown();
    return 0;
}
