// One commit in the main window on the offscreen platform: Enter in a field parses its text,
// runs ApplyEdit and rewrites all nine boxes (target: under 100 µs median). Beside it, the same
// work without the window (ValEx, ApplyEdit and nine display texts) as the baseline.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include "bench/silent_prompts.h"
#include "core/link_calculation.h"
#include "mainwindow/field_edit.h"
#include "mainwindow/main_form.h"
#include "numeric/number_parsing.h"

namespace {

using namespace zantrix;

void CommitWithEnter(benchmark::State& state, Key key, const QString& a, const QString& b) {
    MainForm form(std::make_unique<SilentPrompts>(), QLocale(QLocale::English));
    form.show();
    QApplication::processEvents();
    FieldEdit* box = form.TextBox(key);
    bool flip = false;
    for (auto _ : state) {
        box->WriteText(flip ? a : b);
        flip = !flip;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(box, &press);
    }
    benchmark::DoNotOptimize(form.Link());
}

void BM_CommitDistance(benchmark::State& state) {
    CommitWithEnter(state, Key::Distance, QStringLiteral("10"), QStringLiteral("20"));
}
BENCHMARK(BM_CommitDistance)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_CommitEField(benchmark::State& state) {
    CommitWithEnter(state, Key::EField, QStringLiteral("2.449"), QStringLiteral("1m"));
}
BENCHMARK(BM_CommitEField)->Repetitions(10)->ReportAggregatesOnly(true);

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
BENCHMARK(BM_CommitWithoutWindow)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
