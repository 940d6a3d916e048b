// SPDX-License-Identifier: GPL-3.0-or-later
// One commit in the main window on the offscreen platform: Enter in a field parses its text,
// runs ApplyEdit and rewrites all nine boxes (target: at most 20 µs median), timed alone and
// together with the typing before it. Beside it, the same
// work without the window (ValEx, ApplyEdit and nine display texts) as the baseline.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include <ctime>

#include "bench/silent_prompts.h"
#include "bench/target_reporter.h"
#include "core/link_calculation.h"
#include "mainwindow/main_form.h"
#include "numeric/number_parsing.h"
#include "tools/shared/field_edit.h"

namespace {

using namespace zantrix;

// The CPU time of this thread: on a busy machine the time other processes take is not the
// commit's.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Types a or b into the quantity's box, alternately, and presses Enter. With commitOnly the
// benchmark times the Enter alone (the commit: parse, ApplyEdit, the nine boxes rewritten), not
// the typing before it.
void CommitWithEnter(benchmark::State& state, Key key, const QString& a, const QString& b,
                     bool commitOnly) {
    MainForm form(std::make_unique<SilentPrompts>(), QLocale(QLocale::English));
    form.show();
    QApplication::processEvents();
    FieldEdit* box = form.TextBox(key);
    bool flip = false;
    for (auto _ : state) {
        box->WriteText(flip ? a : b);
        flip = !flip;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        const double start = ThreadCpuSeconds();
        QCoreApplication::sendEvent(box, &press);
        if (commitOnly) {
            state.SetIterationTime(ThreadCpuSeconds() - start);
        }
    }
    benchmark::DoNotOptimize(form.Link());
}

void BM_TypeAndCommitDistance(benchmark::State& state) {
    CommitWithEnter(state, Key::Distance, QStringLiteral("10"), QStringLiteral("20"), false);
}
BENCHMARK(BM_TypeAndCommitDistance);

void BM_CommitDistance(benchmark::State& state) {
    CommitWithEnter(state, Key::Distance, QStringLiteral("10"), QStringLiteral("20"), true);
}
BENCHMARK(BM_CommitDistance)->UseManualTime();

void BM_TypeAndCommitEField(benchmark::State& state) {
    CommitWithEnter(state, Key::EField, QStringLiteral("2.449"), QStringLiteral("1m"), false);
}
BENCHMARK(BM_TypeAndCommitEField);

void BM_CommitEField(benchmark::State& state) {
    CommitWithEnter(state, Key::EField, QStringLiteral("2.449"), QStringLiteral("1m"), true);
}
BENCHMARK(BM_CommitEField)->UseManualTime();

void BM_CommitWithoutWindow(benchmark::State& state) {
    LinkState link;
    SetConstants(link);
    ApplyDefaultInputs(link);
    bool flip = false;
    for (auto _ : state) {
        ApplyEdit(link, Key::Distance, ValEx(flip ? "10" : "20", kDotLocale));
        flip = !flip;
        for (const QuantityInfo& q : Quantities()) {
            benchmark::DoNotOptimize(DisplayText(q.units[0], link[q.key], kDotLocale));
        }
    }
}
BENCHMARK(BM_CommitWithoutWindow);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zantrix::bench::TargetReporter reporter;
    zantrix::bench::RunBenchmarks(argc, argv, reporter, 9);
    reporter.PrintTime("BM_CommitDistance/manual_time", 1e3, "us", 20.0);
    reporter.PrintTime("BM_CommitEField/manual_time", 1e3, "us", 20.0);
    reporter.PrintTime("BM_TypeAndCommitDistance", 1e3, "us", 20.0);
    reporter.PrintTime("BM_TypeAndCommitEField", 1e3, "us", 20.0);
    benchmark::Shutdown();
    return 0;
}
