// SPDX-License-Identifier: GPL-3.0-or-later
// The immunity planner on the offscreen platform, driven through its controls: presets and typed
// values, a gain table, the summary and the verdicts' colours, refused inputs, the kept inputs;
// and the window, its exports and the command line agreeing on one plan. The figures come from
// hand calculations written beside each case (Z0/(4·π) = 30 Ω).
#include "tools/immunity/immunity_window.h"

#include <gtest/gtest.h>

#include <QAbstractSeries>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/child_process.h"
#include "testsupport/report_pairs.h"
#include "testsupport/temp_folder.h"
#include "tools/shared/row_state_colour.h"
#include "tools/shared/tests/recording_tool_prompts.h"
#include "tools/shared/user_preferences.h"

namespace zantrix {
namespace {

using cli::CopyPairs;
using cli::Pairs;

// 4 dBi at 80 MHz to 8 dBi at 1 GHz, linear in f.
constexpr const char* kGainTable = "Frequency [MHz],Gain [dBi]\n80,4\n1000,8\n";

std::string S(const QString& text) {
    return text.toStdString();
}

// Runs zantrix-cli with `args`; its standard output.
std::string RunCli(const std::vector<std::string>& args) {
    std::vector<std::string> argv{ZANTRIX_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    const testing::ProgramRun outcome = testing::RunProgram(argv);
    // 4 for an amplifier short of power, 3 where frequencies are not evaluated: the answer is
    // written whole either way.
    EXPECT_TRUE(outcome.status == 0 || outcome.status == 3 || outcome.status == 4)
        << "zantrix-cli ended with " << outcome.status;
    return outcome.out;
}

// The summary of the command line's table: the block after its blank line.
Pairs CliSummary(const std::string& table) {
    return cli::TablePairs(cli::Blocks(table).at(1));
}

class ImmunityWindowTest : public ::testing::Test {
  public:
    // The Qt test main gives every test an empty current folder and empty preferences.
    void SetUp() override { Make(kDotLocale); }
    void Make(const NumberLocale& locale) {
        window_.reset();
        window_ = std::make_unique<ImmunityWindow>(locale,
                                                   std::make_unique<RecordingToolPrompts>(record_));
        window_->Open();
    }

    template <typename T = QLineEdit>
    T* Control(const char* name) const {
        T* control = window_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // Types into a box and leaves it with Enter, as a user does.
    void Type(const char* box, const QString& text) {
        QLineEdit* edit =
            std::string_view(box) == "level" ? Control<QComboBox>(box)->lineEdit() : Control(box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void Choose(const char* list, const QString& entry) {
        QComboBox* box = Control<QComboBox>(list);
        const int index = box->findText(entry);
        ASSERT_GE(index, 0) << list << " has no " << S(entry);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // The summary as the window shows it: label and text of each row.
    std::string Summary(const char* label) const {
        QTableWidget* table = window_->SummaryTable();
        for (int row = 0; row < table->rowCount(); ++row) {
            if (S(table->item(row, 0)->text()) == label) {
                return S(table->item(row, 1)->text());
            }
        }
        return "(none)";
    }
    QColor SummaryColour(const char* label) const {
        QTableWidget* table = window_->SummaryTable();
        for (int row = 0; row < table->rowCount(); ++row) {
            if (S(table->item(row, 0)->text()) == label) {
                return table->item(row, 1)->foreground().color();
            }
        }
        return {};
    }
    QString Cell(int row, int column) const {
        const QAbstractItemModel* model = window_->FrequencyTable()->model();
        return model->data(model->index(row, column)).toString();
    }
    QColor CellColour(int row, int column) const {
        const QAbstractItemModel* model = window_->FrequencyTable()->model();
        return model->data(model->index(row, column), Qt::ForegroundRole).value<QColor>();
    }
    int Rows() const { return window_->FrequencyTable()->model()->rowCount(); }
    QAbstractSeries* Series(const char* name) const {
        for (QAbstractSeries* series : window_->Chart()->series()) {
            if (series->objectName() == QLatin1String(name)) {
                return series;
            }
        }
        return nullptr;
    }
    std::string WriteGainTable() const {
        const std::filesystem::path path = std::filesystem::current_path() / "gain.csv";
        testing::WriteBytes(path, kGainTable);
        return path.string();
    }
    // The gain table chosen as a user chooses it: the list, then the dialog.
    void ChooseGainTable(const std::string& path) {
        Choose("gainSource", QStringLiteral("table file"));
        record_->openAnswers = {QString::fromStdString(path)};
        QTest::mouseClick(Control<QToolButton>("gainBrowse"), Qt::LeftButton);
    }

    std::shared_ptr<PromptRecord> record_ = std::make_shared<PromptRecord>();
    std::unique_ptr<ImmunityWindow> window_;
};

// The window opens on the defaults of the plan and plans at once: 10 V/m with 80 % AM at 3 m,
// 0 dBi: 900/30·3.24 = 97.2 W at every one of the 255 frequencies from 80 MHz to 1 GHz in 1 %
// steps, 0:34:00 at 1 s and 8 positions.
TEST_F(ImmunityWindowTest, OpensOnTheDefaultsAndPlans) {
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Zantrix Immunity Planner"));
    EXPECT_EQ(window_->HelpContext(), 17);
    EXPECT_FALSE(window_->MessageLabel()->isVisible());
    EXPECT_EQ(Summary("Test level"), "10.000 V/m");
    EXPECT_EQ(Summary("Modulation"), "AM 80 %");
    EXPECT_EQ(Summary("Field to calibrate at (peak)"), "18.000 V/m");
    EXPECT_EQ(Summary("Test frequencies"), "255");
    EXPECT_EQ(Summary("Test length"), "0:34:00");
    EXPECT_EQ(Summary("Smallest amplifier rating for the band"), "97.200 W");
    EXPECT_EQ(Rows(), 255);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("80.000 MHz"));
    EXPECT_EQ(Cell(254, 0), QStringLiteral("1.000 GHz"));
    // Without an amplifier there is no verdict, at any frequency or for the band.
    EXPECT_EQ(Cell(0, 7), QStringLiteral("-"));
    EXPECT_EQ(Cell(0, 9), QStringLiteral("no"));
    EXPECT_EQ(Summary("Frequencies short of power"), "-");
    EXPECT_EQ(Summary("Frequencies with less than 1 dB headroom"), "-");
    EXPECT_EQ(Summary("Verdict"), "(none)");
    // Every frequency is evaluated: the column of reasons is hidden.
    EXPECT_TRUE(window_->FrequencyTable()->isColumnHidden(8));
    EXPECT_EQ(Series("limit"), nullptr);
    EXPECT_EQ(Series("shortfall"), nullptr);
    ASSERT_NE(Series("curve"), nullptr);
    EXPECT_NE(Series("operatingPoint"), nullptr);
    EXPECT_TRUE(window_->ExportCsvButton()->isEnabled());
    EXPECT_TRUE(Control("depth")->isEnabled());
    Choose("modulation", QStringLiteral("CW"));
    EXPECT_FALSE(Control("depth")->isEnabled());
    EXPECT_EQ(Summary("Smallest amplifier rating for the band"), "30.000 W");
}

// The worked examples of the help topic, typed into the window: P = (E·d)²/(30·g)·10^(L/10) ·
// mismatch·(1 + m)².
TEST_F(ImmunityWindowTest, WorkedExamples) {
    const struct {
        const char* name;
        const char* level;
        const char* modulation;
        const char* gain;
        const char* cable;
        const char* vswr;
        const char* label;
        const char* text;
    } cases[] = {
        // (3·3)²/30 = 2.70 W.
        {"ThreeVoltsCw", "3", "CW", "0", "0", "1", "Smallest amplifier rating for the band",
         "2.700 W"},
        // 900/(30·3.981072)·1.584893 = 11.943 W.
        {"TenVoltsSixDbiTwoDbCw", "10", "CW", "6", "2", "1",
         "Smallest amplifier rating for the band", "11.943 W"},
        // ·1.8² = 38.696 W, 45.877 dBm.
        {"TenVoltsSixDbiTwoDbAm", "10", "AM", "6", "2", "1",
         "Smallest amplifier rating for the band", "38.696 W"},
        // |Γ| = 1/3: 1/(1 − 1/9) = 1.125, 0.512 dB; 2.70 W·1.125 = 3.0375 W.
        {"VswrTwoMismatch", "3", "CW", "0", "0", "2.0", "Mismatch factor", "0.512 dB"},
        {"VswrTwoPower", "3", "CW", "0", "0", "2.0", "Smallest amplifier rating for the band",
         "3.038 W"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Type("level", QString::fromLatin1(c.level));
        Choose("modulation", QString::fromLatin1(c.modulation));
        Type("gain", QString::fromLatin1(c.gain));
        Type("cable", QString::fromLatin1(c.cable));
        Type("vswr", QString::fromLatin1(c.vswr));
        EXPECT_EQ(Summary(c.label), c.text);
    }
    EXPECT_EQ(Summary("Test frequencies"), "255");
    EXPECT_EQ(Summary("Test length"), "0:34:00");
}

// The level's list offers the standard's test levels; any other level is typed, in any unit of
// the field strength, with the separators of the main window's locale.
TEST_F(ImmunityWindowTest, PresetsAndTypedLevels) {
    QComboBox* level = Control<QComboBox>("level");
    QStringList presets;
    for (int i = 0; i < level->count(); ++i) {
        presets << level->itemText(i);
    }
    EXPECT_EQ(presets, (QStringList{"1", "3", "10", "30"}));
    Choose("level", QStringLiteral("30"));
    EXPECT_EQ(Summary("Test level"), "30.000 V/m");
    EXPECT_EQ(Summary("Field to calibrate at (peak)"), "54.000 V/m");
    Type("level", QStringLiteral("140 dBuV/m"));
    EXPECT_EQ(Summary("Test level"), "10.000 V/m");
    // A typed level is not added to the presets.
    EXPECT_EQ(level->count(), 4);

    Make(kCommaLocale);
    Type("level", QStringLiteral("2,5"));
    EXPECT_EQ(Summary("Test level"), "2,500 V/m");
    // A point is no decimal separator there, and no group separator either: "1.5" is not 15.
    Type("vswr", QStringLiteral("1.5"));
    EXPECT_TRUE(S(window_->MessageLabel()->text())
                    .starts_with("antenna VSWR: \"1.5\" is not a number: the decimal separator "
                                 "of this locale is ','"))
        << S(window_->MessageLabel()->text());
    Type("vswr", QStringLiteral("1,5"));
    // |Γ| = 0.2: 1/(1 − 0.04) = 1.0417, 0.177 dB.
    EXPECT_EQ(Summary("Mismatch factor"), "0,177 dB");
    Type("dwell", QStringLiteral("500m"));
    // 255 frequencies·0.5 s·8 positions = 1020 s.
    EXPECT_EQ(Summary("Test length"), "0:17:00");
}

// A gain table loaded through its dialog, CW at 10 V/m: 30 W/g needs 11.943 W at 80 MHz (4 dBi)
// falling to 4.755 W at 1 GHz (8 dBi). A 10 W amplifier is short below 257.4 MHz (g < 3, 4.771
// dBi): the 118 frequencies up to 256.27 MHz; within 1 dB (g < 3.777, 5.771 dBi) up to 487.4 MHz:
// 64 more; ok beyond. The worst frequency is the first.
TEST_F(ImmunityWindowTest, GainTableAndAnAmplifierShortAtTheLowEndOnly) {
    Choose("modulation", QStringLiteral("CW"));
    const std::string table = WriteGainTable();
    ChooseGainTable(table);
    EXPECT_EQ(record_->dialogTitles.back(), QStringLiteral("Antenna Gain Table"));
    EXPECT_EQ(S(Control("gainTable")->text()), table);
    EXPECT_TRUE(Control("gainTable")->isVisible());
    EXPECT_FALSE(Control("gain")->isVisible());
    EXPECT_EQ(Summary("Smallest amplifier rating for the band"), "11.943 W");
    EXPECT_EQ(Summary("Verdict"), "(none)");

    Choose("ratingSource", QStringLiteral("constant (W)"));
    Type("rating", QStringLiteral("10"));
    EXPECT_EQ(Summary("Frequencies short of power"), "118");
    EXPECT_EQ(Summary("Frequencies with less than 1 dB headroom"), "64");
    EXPECT_EQ(Summary("Verdict"), "the amplifier is short of power at 118 frequencies");
    EXPECT_EQ(SummaryColour("Verdict"), QColor(kExceedsColour));
    EXPECT_EQ(SummaryColour("Frequencies short of power"), QColor(kExceedsColour));
    EXPECT_EQ(SummaryColour("Frequencies with less than 1 dB headroom"), QColor(kWarningColour));
    EXPECT_EQ(Summary("Worst frequency"), "80.000 MHz");

    const struct {
        int row;
        const char* verdict;
        QRgb colour;
    } rows[] = {{0, "short", kExceedsColour},      {117, "short", kExceedsColour},
                {118, "marginal", kWarningColour}, {181, "marginal", kWarningColour},
                {182, "ok", kCompliesColour},      {254, "ok", kCompliesColour}};
    for (const auto& r : rows) {
        EXPECT_EQ(Cell(r.row, 7), QString::fromLatin1(r.verdict)) << r.row;
        EXPECT_EQ(CellColour(r.row, 7), QColor(r.colour)) << r.row;
    }
    EXPECT_EQ(Cell(0, 1), QStringLiteral("4.000 dBi"));
    EXPECT_EQ(Cell(0, 5), QStringLiteral("10.000 W"));

    // The chart: the rating dashed, the shortfall shaded from 80 MHz to the crossing, the worst
    // frequency marked.
    ASSERT_NE(Series("limit"), nullptr);
    EXPECT_EQ(Series("limit")->name(), QStringLiteral("rated power (P1dB)"));
    ASSERT_NE(Series("shortfall"), nullptr);
    ASSERT_EQ(window_->Curves().shortfall.size(), 1u);
    EXPECT_NEAR(window_->Curves().shortfall.front().back().x, 257.4, 0.5);
    ASSERT_TRUE(window_->Curves().required.operatingPoint);
    EXPECT_EQ(window_->Curves().required.operatingPoint->x, 80.0);

    // A bigger amplifier covers the band: the verdict turns green and the shading goes.
    Type("rating", QStringLiteral("20"));
    EXPECT_EQ(Summary("Verdict"), "the amplifier covers the band");
    EXPECT_EQ(SummaryColour("Verdict"), QColor(kCompliesColour));
    EXPECT_EQ(Series("shortfall"), nullptr);
}

// Every input the window cannot use is named in the window with the reason; there is no plan, no
// export and no Copy until it is mended, and then the plan is back.
TEST_F(ImmunityWindowTest, RefusedInputsShowTheirMessage) {
    const struct {
        const char* name;
        std::function<void(ImmunityWindowTest&)> enter;
        std::function<void(ImmunityWindowTest&)> mend;
        const char* message;  // its start
    } cases[] = {
        {"LevelNotANumber", [](auto& t) { t.Type("level", QStringLiteral("ten")); },
         [](auto& t) { t.Type("level", QStringLiteral("10")); },
         "test level: \"ten\" is not a number."},
        {"StartNotPositive", [](auto& t) { t.Type("start", QStringLiteral("-80")); },
         [](auto& t) { t.Type("start", QStringLiteral("80")); },
         "band start: Check numeric value, must be > 0!"},
        {"DepthAboveAHundred", [](auto& t) { t.Type("depth", QStringLiteral("120")); },
         [](auto& t) { t.Type("depth", QStringLiteral("80")); },
         "modulation depth: the modulation depth is 0 to 100 %, not 120 %"},
        {"StopBelowStart", [](auto& t) { t.Choose("stopUnit", QStringLiteral("MHz")); },
         [](auto& t) { t.Choose("stopUnit", QStringLiteral("GHz")); },
         "band: the stop frequency 1 MHz lies below the start 80 MHz"},
        // Where "." is the decimal separator, a comma is none: "1,5" is not read as 15.
        {"VswrWithADecimalComma", [](auto& t) { t.Type("vswr", QStringLiteral("1,5")); },
         [](auto& t) { t.Type("vswr", QStringLiteral("1.5")); },
         "antenna VSWR: \"1,5\" is not a number: the decimal separator of this locale is '.'"},
        {"VswrBeyondItsRange", [](auto& t) { t.Type("vswr", QStringLiteral("1e20")); },
         [](auto& t) { t.Type("vswr", QStringLiteral("1")); },
         "antenna VSWR: the antenna's VSWR is 1 to 100, not 1e+20"},
        {"PositionsNotWhole", [](auto& t) { t.Type("positions", QStringLiteral("2.5")); },
         [](auto& t) { t.Type("positions", QStringLiteral("8")); },
         "positions: not a whole number"},
        {"RatingNotPositive",
         [](auto& t) {
             t.Choose("ratingSource", QStringLiteral("constant (W)"));
             t.Type("rating", QStringLiteral("0"));
         },
         [](auto& t) { t.Choose("ratingSource", QStringLiteral("none")); },
         "amplifier rating: Check numeric value, must be > 0!"},
        {"TableWithoutAFile",
         [](auto& t) { t.Choose("cableSource", QStringLiteral("table file")); },
         [](auto& t) { t.Choose("cableSource", QStringLiteral("constant (dB)")); },
         "cable loss table: no file chosen"},
        {"TableThatDoesNotRead",
         [](auto& t) {
             testing::WriteBytes("bad.csv", "Frequency [MHz],Gain [dBi]\n80,4\n70,5\n");
             t.ChooseGainTable("bad.csv");
         },
         [](auto& t) { t.Choose("gainSource", QStringLiteral("constant (dBi)")); },
         "antenna gain table: bad.csv:3: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter(*this);
        const std::string message = S(window_->MessageLabel()->text());
        EXPECT_EQ(message.substr(0, std::string(c.message).size()), c.message) << message;
        EXPECT_TRUE(window_->MessageLabel()->isVisible());
        EXPECT_FALSE(window_->Report().plan);
        EXPECT_EQ(window_->SummaryTable()->rowCount(), 0);
        EXPECT_EQ(Rows(), 0);
        EXPECT_TRUE(window_->Chart()->series().isEmpty());
        // The worst frequency's label goes with the plan it named.
        for (const QGraphicsItem* item : window_->Chart()->childItems()) {
            const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            EXPECT_TRUE(text == nullptr || text->objectName() != QStringLiteral("operatingLabel"))
                << S(text->toPlainText());
        }
        for (QPushButton* button :
             {window_->ExportImageButton(), window_->ExportCsvButton(), window_->CopyButton()}) {
            EXPECT_FALSE(button->isEnabled()) << S(button->text());
        }
        c.mend(*this);
        EXPECT_FALSE(window_->MessageLabel()->isVisible()) << S(window_->MessageLabel()->text());
        EXPECT_TRUE(window_->Report().plan);
        EXPECT_GT(Rows(), 0);
        EXPECT_TRUE(window_->CopyButton()->isEnabled());
    }
}

// A band that reaches beyond the gain table is planned where the table covers it; the frequencies
// beyond it are listed as not evaluated with the reason, counted in the summary, and named above
// it. 80 MHz·1.01^k passes 1 GHz at k = 254 (1.0016 GHz): of the 325 frequencies up to 2 GHz, 71
// lie beyond the table.
TEST_F(ImmunityWindowTest, FrequenciesBeyondATableAreNotEvaluated) {
    ChooseGainTable(WriteGainTable());
    Choose("ratingSource", QStringLiteral("constant (W)"));
    Type("rating", QStringLiteral("100"));
    Type("stop", QStringLiteral("2"));
    ASSERT_TRUE(window_->Report().plan) << S(window_->MessageLabel()->text());
    EXPECT_EQ(Rows(), 325);
    EXPECT_TRUE(window_->MessageLabel()->isVisible());
    EXPECT_TRUE(S(window_->MessageLabel()->text())
                    .starts_with("71 of 325 test frequencies not evaluated, the first at 1.0016"))
        << S(window_->MessageLabel()->text());
    EXPECT_EQ(Summary("Frequencies not evaluated"), "71");
    EXPECT_EQ(SummaryColour("Frequencies not evaluated"), QColor(kExceedsColour));
    EXPECT_EQ(Summary("Verdict"), "none: 71 of 325 test frequencies not evaluated");
    EXPECT_FALSE(window_->FrequencyTable()->isColumnHidden(8));
    EXPECT_EQ(Cell(253, 7), QStringLiteral("ok"));
    EXPECT_EQ(Cell(253, 8), QString());
    EXPECT_EQ(Cell(254, 1), QStringLiteral("-"));
    EXPECT_EQ(Cell(254, 3), QStringLiteral("-"));
    EXPECT_EQ(Cell(254, 7), QStringLiteral("not evaluated"));
    EXPECT_EQ(CellColour(254, 7), QColor(kExceedsColour));
    EXPECT_EQ(Cell(254, 8),
              QStringLiteral("outside the range of antenna gain gain.csv: 80 MHz to 1 GHz"));
    // The chart draws what is known; the exports and Copy stay.
    EXPECT_EQ(window_->Curves().required.points.size(), 254u);
    EXPECT_TRUE(window_->ExportCsvButton()->isEnabled());
    EXPECT_TRUE(window_->CopyButton()->isEnabled());

    Type("stop", QStringLiteral("1"));
    EXPECT_FALSE(window_->MessageLabel()->isVisible());
    EXPECT_TRUE(window_->FrequencyTable()->isColumnHidden(8));
    EXPECT_EQ(Summary("Verdict"), "the amplifier covers the band");
}

// The inputs are kept per user and shown by the next window, with its plan.
TEST_F(ImmunityWindowTest, InputsAreKeptForTheNextWindow) {
    const std::string table = WriteGainTable();
    ChooseGainTable(table);
    Choose("modulation", QStringLiteral("CW"));
    Type("level", QStringLiteral("3"));
    Choose("ratingSource", QStringLiteral("constant (W)"));
    Type("rating", QStringLiteral("50 W"));
    Choose("startUnit", QStringLiteral("kHz"));
    Type("start", QStringLiteral("150000"));
    Choose("stepKind", QStringLiteral("log points"));
    Type("logPoints", QStringLiteral("101"));
    Type("positions", QStringLiteral("4"));
    const std::string summary = ReportText(window_->Report().summary);

    Make(kDotLocale);
    EXPECT_EQ(S(Control<QComboBox>("level")->currentText()), "3");
    EXPECT_EQ(S(Control<QComboBox>("modulation")->currentText()), "CW");
    EXPECT_EQ(S(Control("gainTable")->text()), table);
    EXPECT_TRUE(Control("gainTable")->isVisible());
    EXPECT_EQ(S(Control("rating")->text()), "50 W");
    EXPECT_EQ(S(Control<QComboBox>("startUnit")->currentText()), "kHz");
    EXPECT_TRUE(Control("logPoints")->isVisible());
    EXPECT_FALSE(Control("step")->isVisible());
    EXPECT_EQ(Summary("Test frequencies"), "101");
    EXPECT_EQ(ReportText(window_->Report().summary), summary);
}

// The window and the command line plan the same test: the exported CSV is byte for byte the
// command line's, and Copy's summary rows are the rows of its table, with the same labels and
// digits.
TEST_F(ImmunityWindowTest, WindowExportsAndCommandLineAgree) {
    const std::string table = WriteGainTable();
    const struct {
        const char* name;
        std::function<void(ImmunityWindowTest&)> enter;
        std::vector<std::string> args;
    } cases[] = {
        {"AmWithConstantsAndAnAmplifier",
         [](auto& t) {
             t.Type("gain", QStringLiteral("6"));
             t.Type("cable", QStringLiteral("2"));
             t.Choose("ratingSource", QStringLiteral("constant (W)"));
             t.Type("rating", QStringLiteral("40"));
         },
         {"immunity", "--level", "10V/m", "--gain", "6dBi", "--cable", "2dB", "--band",
          "80MHz:1GHz", "--amplifier", "40W"}},
        {"CwGainTableShortAtOneEnd",
         [&table](auto& t) {
             t.Choose("modulation", QStringLiteral("CW"));
             t.ChooseGainTable(table);
             t.Choose("ratingSource", QStringLiteral("constant (W)"));
             t.Type("rating", QStringLiteral("10"));
         },
         {"immunity", "--level", "10V/m", "--cw", "--gain-table", table, "--band", "80MHz:1GHz",
          "--amplifier", "10W"}},
        {"EverythingElse",
         [](auto& t) {
             t.Type("level", QStringLiteral("3"));
             t.Type("depth", QStringLiteral("50"));
             t.Type("distance", QStringLiteral("1"));
             t.Type("gain", QStringLiteral("-2.5"));
             t.Type("furtherLosses", QStringLiteral("1.5"));
             t.Type("vswr", QStringLiteral("1.8"));
             t.Type("margin", QStringLiteral("3"));
             t.Type("start", QStringLiteral("26"));
             t.Type("stop", QStringLiteral("6"));
             t.Choose("stepKind", QStringLiteral("log points"));
             t.Type("logPoints", QStringLiteral("40"));
             t.Type("dwell", QStringLiteral("3"));
             t.Type("positions", QStringLiteral("2"));
         },
         {"immunity",   "--level",      "3V/m",  "--am",    "50%", "--distance",  "1m",  "--gain",
          "-2.5dBi",    "--extra-loss", "1.5dB", "--vswr",  "1.8", "--margin",    "3dB", "--band",
          "26MHz:6GHz", "--points",     "40",    "--dwell", "3",   "--positions", "2"}},
        // Beyond the gain table: frequencies not evaluated, with their reasons.
        {"BeyondTheGainTable",
         [&table](auto& t) {
             t.ChooseGainTable(table);
             t.Choose("ratingSource", QStringLiteral("constant (W)"));
             t.Type("rating", QStringLiteral("100"));
             t.Type("stop", QStringLiteral("2"));
         },
         {"immunity", "--level", "10V/m", "--gain-table", table, "--band", "80MHz:2GHz",
          "--amplifier", "100W"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window on the defaults, not on the inputs the last case left.
        UserPreferences().clear();
        SetUp();
        c.enter(*this);
        ASSERT_TRUE(window_->Report().plan) << S(window_->MessageLabel()->text());

        std::vector<std::string> csvArgs = c.args;
        csvArgs.insert(csvArgs.end(), {"--format", "csv"});
        const std::filesystem::path path = std::filesystem::current_path() / "plan.csv";
        record_->saveAnswers = {SaveChoice{QString::fromStdString(path.string()), 0}};
        QTest::mouseClick(window_->ExportCsvButton(), Qt::LeftButton);
        EXPECT_TRUE(record_->messages.isEmpty()) << S(record_->messages.join('\n'));
        EXPECT_EQ(testing::ReadBytes(path), RunCli(csvArgs));

        QApplication::clipboard()->clear();
        QTest::mouseClick(window_->CopyButton(), Qt::LeftButton);
        const std::string copied = S(QApplication::clipboard()->text());
        // The title, the date and the inputs come first.
        const Pairs summary = CopyPairs(copied, 2 + window_->Report().inputRows.size());
        EXPECT_EQ(summary, CliSummary(RunCli(c.args)));
        EXPECT_GT(summary.size(), 12u);
    }
}

// The chart as PNG, SVG and PDF through the one export path, each with the filter's suffix.
TEST_F(ImmunityWindowTest, ExportsTheChartAsImages) {
    const std::filesystem::path folder = std::filesystem::current_path();
    const QString base = QString::fromStdString((folder / "chart").string());
    const struct {
        int filter;
        const char* file;
        const char* magic;
    } images[] = {{0, "chart.png", "\x89PNG"}, {1, "chart.svg", "<?xml"}, {2, "chart.pdf", "%PDF"}};
    for (const auto& image : images) {
        record_->saveAnswers = {SaveChoice{base, image.filter}};
        QTest::mouseClick(window_->ExportImageButton(), Qt::LeftButton);
        const std::string bytes = testing::ReadBytes(folder / image.file);
        EXPECT_EQ(bytes.substr(0, std::string(image.magic).size()), image.magic) << image.file;
    }
    EXPECT_TRUE(record_->messages.isEmpty()) << S(record_->messages.join('\n'));
    // At the size proposed, 1600 × 900, whatever the window's, with a title line: what is
    // plotted, for which test, and the date.
    EXPECT_EQ(QImage(QString::fromStdString((folder / "chart.png").string())).size(),
              QSize(1600, 900));
    const std::string svg = testing::ReadBytes(folder / "chart.svg");
    const std::string title =
        "Required amplifier power against frequency, IEC 61000-4-3 test level 10.000 V/m AM "
        "80 % \u2014 " +
        S(QDate::currentDate().toString(Qt::ISODate));
    EXPECT_NE(svg.find(">" + title + "<"), std::string::npos) << title;
    EXPECT_NE(svg.find("viewBox=\"0 0 1600 900\""), std::string::npos);
}

// Every control has a name for assistive technology, its own or its label's, and every label of
// an input a mnemonic of its own.
TEST_F(ImmunityWindowTest, ControlsAreNamedAndLabelsHaveMnemonics) {
    // A control's own parts (a list's line and popup, a table's viewport) go with it.
    const auto insideControl = [this](QWidget* widget) {
        for (QWidget* up = widget->parentWidget(); up && up != window_.get();
             up = up->parentWidget()) {
            if (up->focusPolicy() != Qt::NoFocus) {
                return true;
            }
        }
        return false;
    };
    int controls = 0;
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus || insideControl(widget)) {
            continue;
        }
        ++controls;
        EXPECT_FALSE(widget->accessibleName().isEmpty())
            << widget->metaObject()->className() << " " << S(widget->objectName());
    }
    EXPECT_GT(controls, 30);
    QStringList mnemonics;
    for (QLabel* label : window_->findChildren<QLabel*>()) {
        if (label->buddy()) {
            const qsizetype amp = label->text().indexOf(QLatin1Char('&'));
            ASSERT_GE(amp, 0) << S(label->text());
            mnemonics << label->text().mid(amp + 1, 1).toLower();
        }
    }
    for (QPushButton* button : window_->findChildren<QPushButton*>()) {
        const qsizetype amp = button->text().indexOf(QLatin1Char('&'));
        if (amp >= 0) {
            mnemonics << button->text().mid(amp + 1, 1).toLower();
        }
    }
    // Help's among them.
    EXPECT_EQ(mnemonics.size(), 19);
    mnemonics.removeDuplicates();
    EXPECT_EQ(mnemonics.size(), 19) << S(mnemonics.join(' '));
}

}  // namespace
}  // namespace zantrix
