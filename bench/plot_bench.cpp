// SPDX-License-Identifier: GPL-3.0-or-later
// The plot window following one edit on the offscreen platform: Enter in the distance field
// commits it, the main window rewrites its boxes, and the open plot recomputes its 1000 points,
// rebuilds its chart and paints it (target: at most 20 ms median). Beside it, the same commit
// with no tool window open, and the curve's computation alone.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QSettings>
#include <QTemporaryDir>

#include "bench/silent_prompts.h"
#include "bench/target_reporter.h"
#include "core/link_calculation.h"
#include "mainwindow/main_form.h"
#include "tools/plot/plot_window.h"
#include "tools/shared/field_edit.h"
#include "tools/shared/plot_curve.h"
#include "tools/shared/plot_view.h"

namespace {

using namespace zantrix;

void CommitDistance(benchmark::State& state, bool withPlot) {
    MainForm form(std::make_unique<SilentPrompts>(), QLocale(QLocale::English));
    form.show();
    if (withPlot) {
        form.PlotCommand();
        form.PlotTool()->resize(900, 620);
    }
    QApplication::processEvents();
    FieldEdit* box = form.TextBox(Key::Distance);
    bool flip = false;
    for (auto _ : state) {
        box->WriteText(flip ? QStringLiteral("10") : QStringLiteral("20"));
        flip = !flip;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(box, &press);
        if (withPlot) {
            form.PlotTool()->ChartView()->viewport()->repaint();
        }
    }
    benchmark::DoNotOptimize(form.Link());
}

void BM_CommitWithPlotOpen(benchmark::State& state) {
    CommitDistance(state, true);
}
BENCHMARK(BM_CommitWithPlotOpen)->Unit(benchmark::kMillisecond);

void BM_CommitWithoutToolWindows(benchmark::State& state) {
    CommitDistance(state, false);
}
BENCHMARK(BM_CommitWithoutToolWindows)->Unit(benchmark::kMillisecond);

void BM_CurveAlone(benchmark::State& state) {
    LinkState link;
    SetConstants(link);
    ApplyDefaultInputs(link);
    ApplyEdit(link, Key::Frequency, link[Key::Frequency]);
    PlotRequest request;
    request.x = Key::Distance;
    request.from = 0.1;
    request.to = 1000.0;
    request.xUnit = FindUnit(Key::Distance, "m");
    request.y = Key::EField;
    request.yUnit = FindUnit(Key::EField, "V/m");
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputePlotCurve(link, request));
    }
}
BENCHMARK(BM_CurveAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The plot keeps its choices per user: here in a folder of the run's own.
    const QTemporaryDir preferences;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, preferences.path());
    zantrix::bench::TargetReporter reporter;
    zantrix::bench::RunBenchmarks(argc, argv, reporter, 9);
    reporter.PrintTime("BM_CommitWithPlotOpen", 1e6, "ms", 20.0);
    benchmark::Shutdown();
    return 0;
}
