// SPDX-License-Identifier: GPL-3.0-or-later
// The plot window on the offscreen platform: its controls, the chart it draws, ranges typed and
// refused, following the link, the pointer's status line, and the exports.
#include "tools/plot/plot_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractAxis>
#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QValueAxis>
#include <QXYSeries>

#include "core/link_calculation.h"
#include "core/tests/default_link.h"
#include "testsupport/temp_folder.h"
#include "tools/shared/plot_view.h"
#include "tools/shared/tests/drawn_chart.h"
#include "tools/shared/tests/recording_tool_prompts.h"

namespace zantrix {
namespace {

LinkView DefaultView() {
    LinkView view;
    view.link = DefaultLink();
    for (const QuantityInfo& q : Quantities()) {
        view.units[Index(q.key)] = std::string(q.units.front().name);
    }
    return view;
}

QString ReadAll(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

const QGraphicsTextItem* OperatingLabel(const QChart& chart) {
    for (const QGraphicsItem* item : chart.childItems()) {
        const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
        if (text != nullptr && text->objectName() == QStringLiteral("operatingLabel")) {
            return text;
        }
    }
    return nullptr;
}

class PlotWindowTest : public ::testing::Test {
  protected:
    // The Qt test main gives every test empty preferences of its own.
    void SetUp() override { Make(); }
    void Make() {
        window_ = std::make_unique<PlotWindow>(DefaultView(),
                                               std::make_unique<RecordingToolPrompts>(record_));
        window_->Open();
    }
    template <typename T>
    T* Control(const QString& accessibleName) const {
        for (T* widget : window_->findChildren<T*>()) {
            if (widget->accessibleName() == accessibleName) {
                return widget;
            }
        }
        return nullptr;
    }
    QAbstractSeries* Series(const QString& name) const {
        for (QAbstractSeries* series : window_->Chart()->series()) {
            if (series->objectName() == name) {
                return series;
            }
        }
        return nullptr;
    }
    // Types into a range box (text beyond ASCII, which QTest cannot type, arrives as a paste
    // does) and leaves it with Enter.
    void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            QTest::keyClicks(box, text);
        } else {
            box->insert(text);
        }
        QTest::keyClick(box, Qt::Key_Return);
    }
    void Choose(QComboBox* list, const QString& entry) {
        const int index = list->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // The plot of `x` from `from` to `to` in `unit` (typed, the end first), on the axes chosen,
    // drawn at a fixed size.
    void Show(const QString& x, bool logarithmic, const QString& unit, const QString& from,
              const QString& to) {
        Choose(Control<QComboBox>(QStringLiteral("x axis")), x);
        Control<QCheckBox>(QStringLiteral("logarithmic axes"))->setChecked(logarithmic);
        Choose(Control<QComboBox>(QStringLiteral("From unit")), unit);
        Choose(Control<QComboBox>(QStringLiteral("To unit")), unit);
        Type(window_->ToBox(), to);
        Type(window_->FromBox(), from);
        ASSERT_TRUE(record_->messages.isEmpty()) << record_->messages.join('|').toStdString();
        window_->resize(900, 620);
        // The drawings of the axes each redraw replaced go with the next turn of an event loop.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // Where the chart draws the value (x, y) of its curve, in scene coordinates.
    QPointF ScenePosition(const QPointF& value) const {
        QChart* chart = window_->Chart();
        return chart->mapToScene(chart->mapToPosition(value, Series(QStringLiteral("curve"))));
    }

    std::shared_ptr<PromptRecord> record_ = std::make_shared<PromptRecord>();
    std::unique_ptr<PlotWindow> window_;
};

TEST_F(PlotWindowTest, ControlsCarryTheirLabelsAsAccessibleNames) {
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Zantrix Plot"));
    EXPECT_FALSE(window_->isModal());
    for (const char* name : {"x axis", "y axis", "From unit", "To unit", "y axis unit"}) {
        EXPECT_NE(Control<QComboBox>(QString::fromLatin1(name)), nullptr) << name;
    }
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("From")), window_->FromBox());
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("To")), window_->ToBox());
    EXPECT_TRUE(Control<QCheckBox>(QStringLiteral("logarithmic axes"))->isChecked());
    for (const char* name : {"Export Image...", "Export CSV...", "Copy"}) {
        EXPECT_NE(Control<QPushButton>(QString::fromLatin1(name)), nullptr) << name;
    }
    const QStringList xs = {QStringLiteral("Distance"), QStringLiteral("Frequency")};
    QComboBox* x = Control<QComboBox>(QStringLiteral("x axis"));
    EXPECT_EQ(x->count(), 2);
    EXPECT_EQ(x->itemText(1), xs[1]);
    QComboBox* y = Control<QComboBox>(QStringLiteral("y axis"));
    EXPECT_EQ(y->itemText(0), QStringLiteral("Received Power"));
    EXPECT_EQ(y->currentText(), QStringLiteral("Electric Field Strength"));
}

TEST_F(PlotWindowTest, DefaultPlotReadsAtAGlance) {
    // R/100 to 100·R of the 10 m link, in the main window's unit and written as the main window
    // writes a distance: no prefix beside the unit m.
    EXPECT_EQ(window_->FromBox()->text(), QStringLiteral("0.100"));
    EXPECT_EQ(window_->ToBox()->text(), QStringLiteral("1000.000"));
    const PlotCurve& curve = window_->Curve();
    EXPECT_EQ(curve.points.size(), 1000u);

    const auto horizontal = window_->Chart()->axes(Qt::Horizontal);
    const auto vertical = window_->Chart()->axes(Qt::Vertical);
    ASSERT_EQ(horizontal.size(), 1);
    ASSERT_EQ(vertical.size(), 1);
    EXPECT_EQ(horizontal[0]->titleText(), QStringLiteral("Distance R (m)"));
    EXPECT_EQ(vertical[0]->titleText(), QStringLiteral("Electric Field Strength E (V/m)"));
    auto* xAxis = qobject_cast<QLogValueAxis*>(horizontal[0]);
    ASSERT_NE(xAxis, nullptr);
    EXPECT_DOUBLE_EQ(xAxis->min(), 0.1 * 0.999);  // a hair below, so that 0.1 is labelled
    EXPECT_EQ(xAxis->max(), 1000.0);
    // E runs from 244.9 down to 0.02449 V/m: whole decades 0.01 to 1000.
    auto* yAxis = qobject_cast<QLogValueAxis*>(vertical[0]);
    ASSERT_NE(yAxis, nullptr);
    EXPECT_DOUBLE_EQ(yAxis->min(), 0.01 * 0.999);
    EXPECT_DOUBLE_EQ(yAxis->max(), 1000.0);

    auto* line = qobject_cast<QXYSeries*>(Series(QStringLiteral("curve")));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->count(), 1000);
    EXPECT_EQ(line->name(), QStringLiteral("Electric Field Strength"));
    auto* dot = qobject_cast<QXYSeries*>(Series(QStringLiteral("operatingPoint")));
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->at(0), QPointF(10.0, std::sqrt(6.0)));
    const QGraphicsTextItem* label = OperatingLabel(*window_->Chart());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->toPlainText(), QStringLiteral("R = 10.00 m   E = 2.449 V/m"));
    // The near field of 1 GHz ends at 47.7 mm, left of the range: nothing shaded.
    EXPECT_EQ(Series(QStringLiteral("nearField")), nullptr);
    EXPECT_EQ(window_->StatusText(), QStringLiteral("R = 10.00 m   E = 2.449 V/m"));
}

// Every axis labels at least two ticks, each where the scale has its number, and a linear axis
// runs exactly over the range asked for. A logarithmic axis labels only its decades by itself:
// within one it would show none.
TEST_F(PlotWindowTest, EveryAxisLabelsNumbersWhereTheScaleHasThem) {
    const struct {
        const char* name;
        const char* x;
        bool logarithmic;
        const char* from;
        const char* to;
        const char* unit;
        const char* xLabels;
    } cases[] = {
        {"decades", "Distance", true, "0.1", "1000", "m", "0.1 1 10 100 1000"},
        {"within one decade", "Distance", true, "2000", "5000", "m", "2000 3000 5000"},
        {"a decade and a half", "Frequency", true, "30", "1000", "MHz", "50 100 200 500 1000"},
        {"linear from 100 MHz", "Frequency", false, "100", "1000", "MHz",
         "100 200 300 400 500 600 700 800 900 1000"},
        {"linear over a narrow range", "Distance", false, "2", "2.4", "km",
         "2 2.05 2.1 2.15 2.2 2.25 2.3 2.35 2.4"},
    };
    for (const auto& c : cases) {
        Make();
        Show(QString::fromLatin1(c.x), c.logarithmic, QString::fromLatin1(c.unit),
             QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        QChart* chart = window_->Chart();
        const std::vector<DrawnLabel> xs = DrawnAxisLabels(*chart, Qt::Horizontal);
        EXPECT_EQ(Texts(xs), c.xLabels) << c.name;
        const double y = window_->Curve().points.front().y;
        for (const DrawnLabel& label : xs) {
            EXPECT_NEAR(label.at, ScenePosition(QPointF(label.text.toDouble(), y)).x(), 1.5)
                << c.name << " " << label.text.toStdString();
        }
        const std::vector<DrawnLabel> ys = DrawnAxisLabels(*chart, Qt::Vertical);
        EXPECT_GE(ys.size(), 2u) << c.name << ": " << Texts(ys);
        for (const DrawnLabel& label : ys) {
            EXPECT_NEAR(label.at, ScenePosition(QPointF(1.0, label.text.toDouble())).y(), 1.5)
                << c.name << " " << label.text.toStdString();
        }
        if (!c.logarithmic) {
            // The plot area begins at From and ends at To, both labelled in these cases.
            const QRectF plot = chart->mapRectToScene(chart->plotArea());
            ASSERT_FALSE(xs.empty()) << c.name;
            EXPECT_NEAR(xs.front().at, plot.left(), 1.0) << c.name;
            EXPECT_NEAR(xs.back().at, plot.right(), 1.0) << c.name;
        }
    }
}

// The operating point's label stays inside the plot area: right of the line and above the point
// where it fits, left of it at the right edge, below it at the top.
TEST_F(PlotWindowTest, TheOperatingPointsLabelStaysInsideThePlot) {
    const struct {
        const char* name;
        const char* x;
        bool logarithmic;
        const char* unit;
        const char* from;
        const char* to;
        bool left;
        bool below;
    } cases[] = {
        {"in the middle", "Distance", true, "m", "0.1", "1000", false, false},
        {"1 GHz at the right edge", "Frequency", false, "MHz", "100", "1000", true, false},
        {"10 m at the top left", "Distance", false, "m", "10", "1000", false, true},
    };
    for (const auto& c : cases) {
        Make();
        Show(QString::fromLatin1(c.x), c.logarithmic, QString::fromLatin1(c.unit),
             QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        QChart* chart = window_->Chart();
        const QGraphicsTextItem* label = OperatingLabel(*chart);
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->toPlainText(), window_->StatusText()) << c.name;
        const QRectF box = label->sceneBoundingRect();
        const QRectF plot = chart->mapRectToScene(chart->plotArea());
        EXPECT_TRUE(plot.contains(box)) << c.name;
        const CurvePoint& p = *window_->Curve().operatingPoint;
        const QPointF at = ScenePosition(QPointF(p.x, p.y));
        EXPECT_EQ(box.right() < at.x(), c.left) << c.name;
        EXPECT_EQ(box.top() > at.y(), c.below) << c.name;
    }
}

TEST_F(PlotWindowTest, NearFieldIsShadedUpToItsEdgeAndLabelled) {
    LinkView view = DefaultView();
    ApplyEdit(view.link, Key::Frequency, 1e6);  // λ/(2π) = 47.71 m
    window_->Follow(view);
    auto* area = Series(QStringLiteral("nearField"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->name(), QStringLiteral("reactive near field"));
    auto* upper = static_cast<QAreaSeries*>(area)->upperSeries();
    ASSERT_EQ(upper->count(), 2);
    EXPECT_EQ(upper->at(0).x(), 0.1);
    EXPECT_DOUBLE_EQ(upper->at(1).x(), 299.792458 / (2 * 3.141592653589793));
    auto* label = qobject_cast<QXYSeries*>(Series(QStringLiteral("nearFieldLabel")));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->pointLabelsFormat(), QStringLiteral("reactive near field"));
}

// The built-in link under ICNIRP 2020 public: E_lim at 1 GHz is 1.375·sqrt(1000) = 43.481 V/m,
// a dashed line across the distance axis; the index 0.0031831 (S against 5 W/m²) puts the
// compliance distance at 10·sqrt(0.0031831) = 0.5642 m.
TEST_F(PlotWindowTest, LimitOverlayAgainstDistance) {
    QComboBox* limit = Control<QComboBox>(QStringLiteral("limit"));
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->currentText(), QStringLiteral("none"));
    EXPECT_EQ(Series(QStringLiteral("limit")), nullptr);
    EXPECT_FALSE(window_->Limit());

    Choose(limit, QStringLiteral("ICNIRP 2020, general public"));
    auto* line = qobject_cast<QXYSeries*>(Series(QStringLiteral("limit")));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->pen().style(), Qt::DashLine);
    EXPECT_EQ(line->name(), QStringLiteral("limit"));
    EXPECT_EQ(line->at(0).x(), 0.1);
    EXPECT_NEAR(line->at(0).y(), 43.4813, 1e-4);
    EXPECT_NEAR(line->at(line->count() - 1).y(), 43.4813, 1e-4);
    auto* mark = qobject_cast<QXYSeries*>(Series(QStringLiteral("complianceDistance")));
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->at(0).x(), 0.56419, 1e-5);
    EXPECT_EQ(mark->name(), QStringLiteral("compliance R = 0.5642 m"));

    // Kept for the next window; "none" takes it away again.
    Make();
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("limit"))->currentText(),
              QStringLiteral("ICNIRP 2020, general public"));
    EXPECT_NE(Series(QStringLiteral("limit")), nullptr);
    Choose(Control<QComboBox>(QStringLiteral("limit")), QStringLiteral("none"));
    EXPECT_EQ(Series(QStringLiteral("limit")), nullptr);
    EXPECT_EQ(Series(QStringLiteral("complianceDistance")), nullptr);
}

// Against frequency the FCC general-population limit of S follows its table: 10 W/m² at 0.5 MHz
// (1000 W/m² below 1.34 MHz would leave the decades of the curve), 2 W/m² from 30 to 300 MHz,
// f/150 to 1.5 GHz, 10 W/m² above; no compliance distance is marked.
TEST_F(PlotWindowTest, LimitOverlayAgainstFrequencyFollowsTheTable) {
    Choose(Control<QComboBox>(QStringLiteral("x axis")), QStringLiteral("Frequency"));
    Choose(Control<QComboBox>(QStringLiteral("y axis")), QStringLiteral("Power Flux Density"));
    Choose(Control<QComboBox>(QStringLiteral("limit")),
           QStringLiteral("FCC, general population/uncontrolled"));
    ASSERT_TRUE(window_->Limit());
    const auto& pieces = window_->Limit()->pieces;
    ASSERT_EQ(pieces.size(), 1u);  // 10 MHz to 100 GHz lies inside the table
    const auto yAt = [&](double hz) {
        for (const CurvePoint& p : pieces[0]) {
            if (p.xBase == hz) {
                return p.y;
            }
        }
        return -1.0;
    };
    EXPECT_EQ(yAt(30e6), 2.0);
    EXPECT_EQ(yAt(300e6), 2.0);
    EXPECT_EQ(yAt(1500e6), 10.0);
    EXPECT_NEAR(yAt(1500e6 * (1 - 1e-9)), 10.0, 1e-6);
    EXPECT_NE(Series(QStringLiteral("limit")), nullptr);
    EXPECT_EQ(Series(QStringLiteral("complianceDistance")), nullptr);
    // The y axis reaches the limit, far above the link's 15.9 mW/m².
    auto* yAxis = qobject_cast<QLogValueAxis*>(window_->Chart()->axes(Qt::Vertical)[0]);
    ASSERT_NE(yAxis, nullptr);
    EXPECT_GE(yAxis->max(), 1800.0 / 100.0);
}

TEST_F(PlotWindowTest, ATypedRangeIsReadInItsUnitAndRemembered) {
    Type(window_->FromBox(), QStringLiteral("1"));
    Type(window_->ToBox(), QStringLiteral("50k"));
    EXPECT_TRUE(record_->messages.isEmpty()) << record_->messages.join('|').toStdString();
    EXPECT_EQ(window_->Curve().request.from, 1.0);
    EXPECT_EQ(window_->Curve().request.to, 50000.0);
    EXPECT_EQ(window_->ToBox()->text(), QStringLiteral("50000.000"));

    // Another unit only re-expresses the end; the x axis is drawn in the upper end's unit.
    Choose(Control<QComboBox>(QStringLiteral("To unit")), QStringLiteral("km"));
    EXPECT_EQ(window_->ToBox()->text(), QStringLiteral("50.000"));
    EXPECT_EQ(window_->Curve().request.to, 50000.0);
    EXPECT_EQ(window_->Chart()->axes(Qt::Horizontal)[0]->titleText(),
              QStringLiteral("Distance R (km)"));

    // A new window of the next run starts where this one ended.
    Choose(Control<QComboBox>(QStringLiteral("y axis")), QStringLiteral("Power Flux Density"));
    Control<QCheckBox>(QStringLiteral("logarithmic axes"))->setChecked(false);
    window_.reset();
    Make();
    EXPECT_EQ(window_->Curve().request.from, 1.0);
    EXPECT_EQ(window_->Curve().request.to, 50000.0);
    EXPECT_EQ(window_->Curve().request.y, Key::PFlux);
    EXPECT_FALSE(window_->Curve().logX);
    EXPECT_NE(qobject_cast<QValueAxis*>(window_->Chart()->axes(Qt::Horizontal)[0]), nullptr);
}

TEST_F(PlotWindowTest, ABadRangeIsShownAndTheOldPlotStays) {
    const struct {
        bool from;
        const char* text;
        const char* message;
    } cases[] = {
        {true, "abc",
         "\"abc\" is not a number. Type a number, a prefix such as k or m, and optionally a "
         "unit of this field."},
        {false, "-5", "Check numeric value, must be > 0!"},
        {true, "2k", "\"From\" must be less than \"To\""},
        // U+2212 is a minus sign here, so the end is refused as one that is not positive.
        {false, "\u22125", "Check numeric value, must be > 0!"},
    };
    for (const auto& c : cases) {
        window_.reset();
        record_->messages.clear();
        Make();
        QLineEdit* box = c.from ? window_->FromBox() : window_->ToBox();
        Type(box, QString::fromUtf8(c.text));
        ASSERT_EQ(record_->messages.size(), 1) << c.text;
        EXPECT_EQ(record_->messages[0], QString::fromLatin1(c.message));
        EXPECT_EQ(window_->Curve().request.from, 0.1) << c.text;
        EXPECT_EQ(window_->Curve().request.to, 1000.0) << c.text;
        // The refused text stays, selected, to be put right.
        EXPECT_EQ(box->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(box->selectedText(), box->text());
    }
}

// A refused range is refused again each time its box is left, so the boxes never show another
// range than the chart without a word; the range put right is drawn and written anew.
TEST_F(PlotWindowTest, ARefusedRangeIsRefusedAgainOnEveryLeave) {
    QApplication::setActiveWindow(window_.get());
    Type(window_->FromBox(), QStringLiteral("2k"));
    ASSERT_EQ(record_->messages.size(), 1);
    const auto xAxis = [&] { return window_->Chart()->axes(Qt::Horizontal)[0]; };
    const QAbstractAxis* before = xAxis();
    for (int leave = 2; leave <= 3; ++leave) {
        QTest::keyClick(window_->FromBox(), Qt::Key_Tab);
        ASSERT_EQ(record_->messages.size(), leave);
        EXPECT_EQ(record_->messages.back(), QStringLiteral("\"From\" must be less than \"To\""));
        EXPECT_EQ(QApplication::focusWidget(), window_->FromBox());
        EXPECT_EQ(window_->FromBox()->selectedText(), QStringLiteral("2k"));
        EXPECT_EQ(window_->Curve().request.from, 0.1);
        EXPECT_EQ(xAxis(), before);  // not drawn again
    }
    Type(window_->FromBox(), QStringLiteral("500"));
    EXPECT_EQ(record_->messages.size(), 3);
    EXPECT_EQ(window_->Curve().request.from, 500.0);
    EXPECT_EQ(window_->FromBox()->text(), QStringLiteral("500.000"));
    // Leaving a box that shows the range in force says nothing.
    QTest::keyClick(window_->FromBox(), Qt::Key_Tab);
    EXPECT_EQ(record_->messages.size(), 3);
}

TEST_F(PlotWindowTest, FollowsTheLinkAndTheMainWindowsUnit) {
    LinkView view = DefaultView();
    ApplyEdit(view.link, Key::Distance, 20.0);
    view.units[Index(Key::EField)] = "dBuV/m";
    window_->Follow(view);
    // The range had not been set: it follows the link.
    EXPECT_EQ(window_->Curve().request.from, 0.2);
    ASSERT_TRUE(window_->Curve().operatingPoint);
    EXPECT_EQ(window_->Curve().operatingPoint->x, 20.0);
    EXPECT_NEAR(window_->Curve().operatingPoint->y, 121.761, 5e-4);
    EXPECT_FALSE(window_->Curve().logY);  // dB on a linear axis
    EXPECT_EQ(window_->StatusText(), QStringLiteral("R = 20.00 m   E = 121.8 dBuV/m"));

    // A hidden window catches up when it is opened again.
    window_->hide();
    ApplyEdit(view.link, Key::Distance, 30.0);
    window_->Follow(view);
    window_->Open();
    EXPECT_EQ(window_->Curve().operatingPoint->x, 30.0);
}

TEST_F(PlotWindowTest, ThePointerShowsTheCurveUnderIt) {
    window_->resize(900, 620);
    QApplication::processEvents();
    QWidget* viewport = window_->ChartView()->viewport();
    const auto moveTo = [viewport](const QPointF& at) {
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    };
    // A quarter of the way across, well away from the operating point at 10 m.
    const QRectF area = window_->Chart()->plotArea();
    const QPointF at(area.left() + area.width() / 4, area.center().y());
    moveTo(at);
    const QPointF value = window_->Chart()->mapToValue(at);
    EXPECT_NEAR(value.x(), 1.0, 0.1);
    const double e = std::sqrt(6.0) * 10.0 / value.x();  // E falls as 1/R
    const QString expected = QString::fromStdString(
        PointText("R", value.x(), *FindUnit(Key::Distance, "m"), kDotLocale) + "   " +
        PointText("E", e, *FindUnit(Key::EField, "V/m"), kDotLocale));
    EXPECT_EQ(window_->StatusText(), expected);

    // Outside the plot area the status line shows the operating point again.
    moveTo(QPointF(1, 1));
    EXPECT_EQ(window_->StatusText(), QStringLiteral("R = 10.00 m   E = 2.449 V/m"));
}

TEST_F(PlotWindowTest, ExportsAllFourFormats) {
    const testing::TempFolder folder;
    record_->saveAnswers = {SaveChoice{QString::fromStdString((folder / "plot").string()), 0},
                            SaveChoice{QString::fromStdString((folder / "plot.svg").string()), 1},
                            SaveChoice{QString::fromStdString((folder / "plot").string()), 2},
                            SaveChoice{QString::fromStdString((folder / "curve").string()), 0}};
    window_->ExportImageCommand();
    window_->ExportImageCommand();
    window_->ExportImageCommand();
    window_->ExportCsvCommand();
    EXPECT_TRUE(record_->messages.isEmpty()) << record_->messages.join('|').toStdString();

    QImage png;
    ASSERT_TRUE(png.load(QString::fromStdString((folder / "plot.png").string())));
    EXPECT_GT(png.width(), 400);
    const QString svg = ReadAll(folder / "plot.svg");
    EXPECT_TRUE(svg.contains(QStringLiteral("<svg"))) << svg.left(200).toStdString();
    EXPECT_TRUE(svg.contains(QStringLiteral("Electric Field Strength")));
    EXPECT_TRUE(ReadAll(folder / "plot.pdf").startsWith(QStringLiteral("%PDF")));
    const QStringList csv =
        ReadAll(folder / "curve.csv").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(csv.size(), 1001);
    EXPECT_EQ(csv[0], QStringLiteral("Distance (m),Electric Field Strength (V/m)"));
    EXPECT_TRUE(csv[1].startsWith(QStringLiteral("0.1,244.94897"))) << csv[1].toStdString();

    // Cancelled dialogs write nothing.
    window_->ExportImageCommand();
    window_->ExportCsvCommand();
    EXPECT_EQ(record_->dialogTitles, (QStringList{"Export Image", "Export Image", "Export Image",
                                                  "Export CSV", "Export Image", "Export CSV"}));
}

// An exported image has the size asked for, whatever the window's, and says above the chart what
// it shows, the limit drawn and the date; the size given is proposed the next time, and the
// window's own chart stays as it was.
TEST_F(PlotWindowTest, ExportedImagesHaveTheSizeAskedForAndATitleLine) {
    Choose(Control<QComboBox>(QStringLiteral("limit")),
           QStringLiteral("ICNIRP 2020, general public"));
    const QSizeF shown = window_->Chart()->size();
    const testing::TempFolder folder;
    const auto path = [&](const char* name) {
        return QString::fromStdString((folder / name).string());
    };
    record_->sizeAnswers = {ImageSize{1200, 700}};
    record_->saveAnswers = {SaveChoice{path("a.png"), 0}, SaveChoice{path("b.svg"), 1},
                            SaveChoice{path("c.pdf"), 2}};
    for (int i = 0; i < 3; ++i) {
        window_->ExportImageCommand();
    }
    EXPECT_TRUE(record_->messages.isEmpty()) << record_->messages.join('|').toStdString();
    EXPECT_EQ(record_->proposedSizes,
              (std::vector<ImageSize>{{1600, 900}, {1200, 700}, {1200, 700}}));

    QImage png;
    ASSERT_TRUE(png.load(path("a.png")));
    EXPECT_EQ(png.size(), QSize(1200, 700));
    const QString title = QStringLiteral(
                              "Electric Field Strength against distance, limit of ICNIRP 2020, "
                              "general public \u2014 ") +
                          QDate::currentDate().toString(Qt::ISODate);
    const QString svg = ReadAll(folder / "b.svg");
    EXPECT_TRUE(svg.contains(QStringLiteral("viewBox=\"0 0 1200 700\"")))
        << svg.left(400).toStdString();
    EXPECT_TRUE(svg.contains(QStringLiteral(">") + title.toHtmlEscaped() + QStringLiteral("<")))
        << title.toStdString();
    // A page of 1200 × 700 pixels at 96 to the inch: 900 × 525 points.
    const QString pdf = ReadAll(folder / "c.pdf");
    EXPECT_TRUE(pdf.contains(
        QRegularExpression(QStringLiteral(R"(/MediaBox \[0 0 900(\.0+)? 525(\.0+)?\])"))))
        << pdf.mid(pdf.indexOf(QStringLiteral("/MediaBox")), 40).toStdString();

    EXPECT_EQ(window_->Chart()->size(), shown);
    EXPECT_EQ(window_->Chart()->title(),
              QStringLiteral("Electric Field Strength against distance"));

    // A cancelled size asks for no file.
    record_->sizeAnswers = {std::nullopt};
    window_->ExportImageCommand();
    EXPECT_EQ(record_->requests.size(), 3u);
}

TEST_F(PlotWindowTest, AFailedExportNamesTheFileAndTheReason) {
    const testing::TempFolder folder;
    const QString missing =
        QString::fromStdString((folder / "no such folder" / "plot.png").string());
    EXPECT_FALSE(window_->ExportImageTo(missing, ExportFormat::Png));
    ASSERT_EQ(record_->messages.size(), 1);
    EXPECT_TRUE(record_->messages[0].contains(missing)) << record_->messages[0].toStdString();
    EXPECT_TRUE(record_->messages[0].contains(QStringLiteral("No such file or directory")));
    EXPECT_FALSE(
        window_->ExportCsvTo(QString::fromStdString((folder / "nope" / "c.csv").string())));
    EXPECT_EQ(record_->messages.size(), 2);
}

// The dialog's filters carry their suffixes, so that its question before replacing a file names
// the file written; a suffix typed with the name chooses the format, whatever the filter.
TEST_F(PlotWindowTest, ATypedSuffixChoosesTheFormatAndTheNameStaysAsAsked) {
    const testing::TempFolder folder;
    const auto path = [&](const char* name) {
        return QString::fromStdString((folder / name).string());
    };
    record_->saveAnswers = {SaveChoice{path("a.png"), 2}, SaveChoice{path("b.PDF"), 0},
                            SaveChoice{path("c.txt"), 1}, SaveChoice{path("d.csv"), 0}};
    for (int i = 0; i < 4; ++i) {
        window_->ExportImageCommand();
    }
    ASSERT_FALSE(record_->requests.empty());
    std::vector<std::string> suffixes;
    for (const FileFilter& filter : record_->requests[0].filters) {
        suffixes.push_back(filter.defaultSuffix);
    }
    EXPECT_EQ(suffixes, (std::vector<std::string>{"png", "svg", "pdf"}));

    EXPECT_TRUE(testing::ReadBytes(folder / "a.png").starts_with("\x89PNG"));
    EXPECT_TRUE(testing::ReadBytes(folder / "b.PDF").starts_with("%PDF"));
    EXPECT_TRUE(ReadAll(folder / "c.txt").contains(QStringLiteral("<svg")));
    // No file under another name, and an image is never written as CSV or the other way round.
    EXPECT_FALSE(std::filesystem::exists(folder / "a.png.pdf"));
    EXPECT_FALSE(std::filesystem::exists(folder / "d.csv"));
    EXPECT_EQ(record_->messages,
              QStringList{QStringLiteral("Cannot write \"%1\": the name ends in .csv, but this "
                                         "export writes PNG, SVG or PDF")
                              .arg(path("d.csv"))});
}

// An image that cannot be encoded is reported with the encoder's reason, and its file is not
// written, not even empty; an old file stays as it was.
TEST(ToolExport, AnImageThatCannotBeEncodedWritesNothingAndSaysWhy) {
    const ExportBytes empty = EncodePng(QImage());
    EXPECT_TRUE(empty.bytes.isEmpty());
    EXPECT_EQ(empty.failure, QStringLiteral("the PNG image could not be encoded (Image is empty)"));

    const testing::TempFolder folder;
    const auto record = std::make_shared<PromptRecord>();
    RecordingToolPrompts prompts(record);
    const QString fresh = QString::fromStdString((folder / "fresh.png").string());
    EXPECT_FALSE(WriteExport(prompts, fresh, empty));
    EXPECT_FALSE(std::filesystem::exists(folder / "fresh.png"));
    testing::WriteBytes(folder / "old.png", "old");
    const QString old = QString::fromStdString((folder / "old.png").string());
    EXPECT_FALSE(WriteExport(prompts, old, empty));
    EXPECT_EQ(testing::ReadBytes(folder / "old.png"), "old");
    EXPECT_EQ(record->messages,
              (QStringList{QStringLiteral("Cannot write \"%1\": %2").arg(fresh, empty.failure),
                           QStringLiteral("Cannot write \"%1\": %2").arg(old, empty.failure)}));

    // A drawing that succeeds gives its bytes.
    EXPECT_TRUE(EncodePng(QImage(4, 4, QImage::Format_ARGB32)).failure.isEmpty());
    EXPECT_TRUE(
        PaintPdf(QSize(4, 4), QStringLiteral("t"), [](QPainter&) {}).bytes.startsWith("%PDF"));
    EXPECT_TRUE(
        PaintSvg(QSize(4, 4), QStringLiteral("t"), [](QPainter&) {}).bytes.contains("<svg"));
}

TEST_F(PlotWindowTest, CopyPutsTheImageOnTheClipboard) {
    QApplication::clipboard()->clear();
    QTest::mouseClick(Control<QPushButton>(QStringLiteral("Copy")), Qt::LeftButton);
    const QImage image = QApplication::clipboard()->image();
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), window_->ChartView()->grab().size());
}

}  // namespace
}  // namespace zantrix
