// SPDX-License-Identifier: GPL-3.0-or-later
// The EMC emissions window on the offscreen platform, driven as a user drives it: a chain built
// from the EMC core's fixture tables, readings typed, loaded and pasted, the results table with
// its colours, the summary, the chain saved and opened again, the exports, and every refused file
// and reading shown as a message.
#include "tools/emissions/emission_window.h"
#include "emc/emission_rows.h"
#include "tools/emissions/readings_model.h"
#include "tools/shared/plot_view.h"
#include "tools/shared/row_state_colour.h"

#include <gtest/gtest.h>

#include <QAbstractSeries>
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>

#include "emc/chain_file.h"
#include "emc/emc_failures.h"
#include "emc/sha256.h"
#include "testsupport/temp_folder.h"
#include "tools/shared/tests/recording_tool_prompts.h"

namespace zantrix {
namespace {

const std::filesystem::path kFixtures = ZANTRIX_EMC_FIXTURES;

QString Q(const std::filesystem::path& path) {
    return QString::fromStdString(PathText(path));
}

QRgb Colour(const QTableWidgetItem* item) {
    return item->foreground().color().rgba();
}

class EmissionWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { window_ = Make(); }
    std::unique_ptr<EmissionWindow> Make() {
        auto window = std::make_unique<EmissionWindow>(
            kDotLocale, std::make_unique<RecordingToolPrompts>(record_));
        window->Open();
        return window;
    }

    void ChooseKind(TransducerKind kind) {
        window_->KindList()->setCurrentText(QString::fromUtf8(KindInfo(kind).name.data()));
    }
    // Adds a table of `kind` from `file`, answering the file dialog.
    void AddTable(TransducerKind kind, const std::filesystem::path& file,
                  Interpolation interpolation = Interpolation::Linear) {
        ChooseKind(kind);
        window_->InterpolationList()->setCurrentIndex(interpolation == Interpolation::Log ? 1 : 0);
        record_->openAnswers.push_back(Q(file));
        window_->AddElementCommand();
    }
    void AddAttenuator(double dB) {
        ChooseKind(TransducerKind::Attenuator);
        window_->AttenuationBox()->setValue(dB);
        window_->AddElementCommand();
    }
    // The chain of the EMC core's fixture chain.json, built element by element.
    void BuildFixtureChain() {
        AddTable(TransducerKind::AntennaFactor, kFixtures / "af.csv");
        AddTable(TransducerKind::Cable, kFixtures / "cable_db.s2p");
        AddTable(TransducerKind::Amplifier, kFixtures / "amp_v2.s2p", Interpolation::Log);
        AddAttenuator(6);
    }
    // Types a reading and adds it with Enter, as a user does.
    void TypeReading(const QString& frequency, const QString& level) {
        QLineEdit* f = window_->FrequencyBox();
        f->setFocus();
        f->clear();
        QTest::keyClicks(f, frequency);
        QTest::keyClick(f, Qt::Key_Return);
        QLineEdit* l = window_->LevelBox();
        l->clear();
        QTest::keyClicks(l, level);
        QTest::keyClick(l, Qt::Key_Return);
    }
    void TypeDistance(const QString& text) {
        QLineEdit* box = window_->DistanceBox();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    int Rows() const { return window_->ResultsModel()->rowCount(); }
    QVariant Data(int row, int column, int role) const {
        return window_->ResultsModel()->index(row, column).data(role);
    }
    QString Cell(int row, int column) const {
        return row < Rows() ? Data(row, column, Qt::DisplayRole).toString()
                            : QStringLiteral("(none)");
    }
    QRgb CellColour(int row, int column) const {
        return Data(row, column, Qt::ForegroundRole).value<QColor>().rgba();
    }
    void SelectRow(int row) { window_->ResultsTable()->selectRow(row); }
    // The summary's text of the row labelled `label`.
    QString Summary(const QString& label) const {
        QTableWidget* table = window_->SummaryTable();
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0)->text() == label) {
                return table->item(row, 1)->text();
            }
        }
        return QStringLiteral("(no row)");
    }
    QTableWidgetItem* SummaryItem(const QString& label) const {
        QTableWidget* table = window_->SummaryTable();
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0)->text() == label) {
                return table->item(row, 1);
            }
        }
        return nullptr;
    }
    QStringList SeriesNames() const {
        QStringList names;
        for (QAbstractSeries* series : window_->ChartOf()->series()) {
            names << series->objectName();
        }
        return names;
    }

    std::shared_ptr<PromptRecord> record_ = std::make_shared<PromptRecord>();
    std::unique_ptr<EmissionWindow> window_;
};

// The columns of the results table, as the command line's table has them.
enum Column {
    kFrequency,
    kLevel,
    kCorrection,
    kField,
    kMicrovolts,
    kLimit,
    kMargin,
    kVerdict,
    kDetector
};

// The chain of the EMC core's fixtures (af.csv, cable_db.s2p, amp_v2.s2p with log
// interpolation, 6 dB), worked by hand in tools/emissions/tests/emission_report_test.cpp:
//   100 MHz 50 dBµV: correction −12.310 dB, 37.690 dBµV/m against 40: margin 2.310 dB, pass;
//   300 MHz 56 dBµV: −6.943 dB, 49.057 dBµV/m against 47: margin −2.057 dB, fail;
//   1 GHz 30 dBµV: 7.5 dB, 37.5 dBµV/m against the lower limit at the band edge, 47: 9.5 dB.
TEST_F(EmissionWindowTest, ChainFromFixturesAndTypedReadings) {
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Zantrix EMC Emissions"));
    BuildFixtureChain();
    EXPECT_TRUE(record_->messages.isEmpty()) << record_->messages.join('\n').toStdString();
    QTableWidget* chain = window_->ChainTable();
    ASSERT_EQ(chain->rowCount(), 4);
    EXPECT_EQ(chain->item(0, 0)->text(), "antenna factor af.csv");
    EXPECT_EQ(chain->item(0, 1)->text(), "30 MHz to 1 GHz");
    EXPECT_EQ(chain->item(2, 0)->text(), "amplifier amp_v2.s2p");
    EXPECT_EQ(chain->item(2, 2)->text(), "log");
    EXPECT_EQ(chain->item(3, 0)->text(), "attenuator 6 dB");
    EXPECT_EQ(chain->item(3, 2)->text(), "-");
    EXPECT_EQ(window_->Chain(), ReadChainFile(kFixtures / "chain.json"));
    EXPECT_EQ(record_->dialogTitles.first(), "Add antenna factor");

    TypeReading("100", "50");
    TypeReading("300", "56");
    TypeReading("1000", "30");
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(Cell(0, kFrequency), "100.000 MHz");
    EXPECT_EQ(Cell(0, kCorrection), "-12.310 dB");
    EXPECT_EQ(Cell(0, kField), "37.690 dBuV/m");
    EXPECT_EQ(Cell(0, kMicrovolts), "76.649 \u00B5V/m");
    EXPECT_EQ(Cell(0, kLimit), "40.000 dBuV/m");
    EXPECT_EQ(Cell(0, kMargin), "2.310 dB");
    EXPECT_EQ(Cell(0, kVerdict), "pass");
    EXPECT_EQ(Cell(0, kDetector), "quasi-peak");
    EXPECT_EQ(Cell(1, kMargin), "-2.057 dB");
    EXPECT_EQ(Cell(1, kVerdict), "fail");
    EXPECT_EQ(Cell(2, kFrequency), "1.000 GHz");
    EXPECT_EQ(Cell(2, kMargin), "9.500 dB");
    EXPECT_EQ(CellColour(0, kMargin), kCompliesColour);
    EXPECT_EQ(CellColour(1, kMargin), kExceedsColour);
    EXPECT_EQ(CellColour(1, kVerdict), kExceedsColour);
    EXPECT_EQ(CellColour(2, kMargin), kCompliesColour);
    // A reading typed is selected as it is added; the worst reading after every other
    // evaluation, so that it is found at once.
    EXPECT_EQ(window_->ResultsTable()->currentIndex().row(), 2);
    emit window_->LimitList()->activated(0);
    EXPECT_EQ(window_->ResultsTable()->currentIndex().row(), 1);

    EXPECT_EQ(Summary("Chain"),
              "antenna factor af.csv, cable cable_db.s2p, amplifier amp_v2.s2p, attenuator 6 dB");
    EXPECT_EQ(Summary("Limit"), "CISPR 32 class B");
    EXPECT_EQ(Summary("Measuring distance"), "3.000 m");
    EXPECT_EQ(Summary("Readings"), "3");
    EXPECT_EQ(Summary("Worst margin"), "-2.057 dB");
    EXPECT_EQ(Summary("Worst frequency"), "300.000 MHz");
    EXPECT_EQ(Summary("Verdict"), "fail");
    EXPECT_EQ(Colour(SummaryItem("Verdict")), kExceedsColour);
    EXPECT_EQ(Summary("Note"), "(no row)");

    // The plot: the field through the readings, the limit, the reading above it and the worst.
    const QStringList series = SeriesNames();
    for (const char* name : {"curve", "limit", "exceedances", "operatingPoint"}) {
        EXPECT_TRUE(series.contains(QString::fromLatin1(name))) << name;
    }
    ASSERT_TRUE(window_->Plot().worst);
    EXPECT_EQ(window_->Plot().worst->x, 300.0);

    // Removing the failing reading: the scan passes, over 100 MHz to 1 GHz of the limit's 30 MHz to
    // 6 GHz, which its verdict says, in amber.
    SelectRow(1);
    window_->RemoveReadingsCommand();
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Summary("Verdict"), "pass over part of the limit's range");
    EXPECT_EQ(Colour(SummaryItem("Verdict")), kWarningColour);
    EXPECT_FALSE(SeriesNames().contains("exceedances"));
    EXPECT_TRUE(record_->messages.isEmpty()) << record_->messages.join('\n').toStdString();
}

// Measured at 10 m, the limits below 1 GHz come from the 10 m table (30 dBµV/m), those above
// from the 3 m table less 20·log10(10/3) = 10.458 dB, and the note says so. A distance typed in
// km becomes the distance's unit; one that is not positive is refused with the window's message.
// The limit, the distance and the detector are kept for the next window.
TEST_F(EmissionWindowTest, LimitDistanceAndDetector) {
    BuildFixtureChain();
    TypeReading("100", "50");
    TypeDistance("10");
    EXPECT_EQ(Cell(0, kLimit), "30.000 dBuV/m");
    EXPECT_EQ(Summary("Note"), "(no row)");
    window_->DetectorList()->setCurrentIndex(2);  // average
    emit window_->DetectorList()->activated(2);
    EXPECT_EQ(record_->messages.size(), 1);
    EXPECT_EQ(record_->messages.value(0),
              "100 MHz is outside the range of the average limit of CISPR 32 class B: 1 GHz to "
              "6 GHz");
    EXPECT_EQ(Cell(0, kVerdict), "not evaluated");
    EXPECT_EQ(Summary("Verdict"), "none");
    window_->DetectorList()->setCurrentIndex(0);
    emit window_->DetectorList()->activated(0);
    EXPECT_EQ(Cell(0, kVerdict), "fail");

    TypeReading("999", "30");
    EXPECT_EQ(Cell(1, kLimit), "37.000 dBuV/m");
    window_->LimitList()->setCurrentIndex(2);  // FCC Part 15 class B, set at 3 m
    emit window_->LimitList()->activated(2);
    EXPECT_EQ(Summary("Limit"), "FCC Part 15 class B");
    EXPECT_TRUE(Summary("Note").startsWith(
        QString::fromUtf8("limits from 100.000 MHz to 999.000 MHz converted from the 3.000 m "
                          "table by 20\u00B7log10(3/10) = -10.458 dB")))
        << Summary("Note").toStdString();

    TypeDistance("0.005 km");
    EXPECT_EQ(window_->DistanceUnitList()->currentText(), "km");
    EXPECT_EQ(window_->DistanceBox()->text(), "0.005");
    EXPECT_EQ(Summary("Measuring distance"), "5.000 m");
    record_->messages.clear();
    TypeDistance("-3");
    ASSERT_EQ(record_->messages.size(), 1);
    EXPECT_EQ(record_->messages.front().toStdString(), kMustBePositiveMessage);
    EXPECT_EQ(Summary("Measuring distance"), "5.000 m");
    // A distance no test site has is refused with the range, and the check stays as it was.
    for (const char* text : {"0.5 m", "200", "3000 km"}) {
        SCOPED_TRACE(text);
        record_->messages.clear();
        TypeDistance(QString::fromLatin1(text));
        ASSERT_EQ(record_->messages.size(), 1);
        EXPECT_TRUE(record_->messages.front().startsWith(
            QStringLiteral("the measuring distance is 1 m to 100 m, not ")))
            << record_->messages.front().toStdString();
        EXPECT_EQ(Summary("Measuring distance"), "5.000 m");
        EXPECT_EQ(window_->Scan().check.distance, 5.0);
    }

    window_ = Make();
    EXPECT_EQ(window_->LimitList()->currentText(), "FCC Part 15 class B");
    EXPECT_EQ(window_->DistanceUnitList()->currentText(), "km");
    EXPECT_EQ(window_->DistanceBox()->text(), "0.005");
    EXPECT_EQ(window_->DetectorList()->currentIndex(), 0);
    EXPECT_EQ(window_->Scan().check.distance, 5.0);
}

// The worked example of a limit-line file: quasi-peak 50 dBµV/m at 30 MHz falling (in log f) to
// 40 at 100 MHz, a step down to 35 there, on to 1 GHz, at 3 m.
constexpr std::string_view kLimitLine =
    "# name: Example product limit, class 2\n# unit: dBuV/m\n# distance: 3 m\n"
    "Frequency [MHz],Limit,Detector\n30,50,qp\n100,40,qp\n100,35,qp\n1000,35,qp\n";

// "Limit from File..." reads a limit-line file chosen in a dialog and lists it after the
// built-in limits; the readings are held to its line (45.757 dBµV/m at 50 MHz on the slope, the
// lower 35 at the step). A refused file or a cancelled dialog leaves the limit before. A new
// window reads the file again, and quietly falls back to the default limit when it is gone.
TEST_F(EmissionWindowTest, LimitFromFile) {
    BuildFixtureChain();
    TypeReading("50", "50");
    TypeReading("100", "50");
    testing::TempFolder folder;
    const std::filesystem::path file = folder / "product limit.csv";
    testing::WriteBytes(file, kLimitLine);
    QComboBox* list = window_->LimitList();
    const int builtIn = list->count() - 1;
    EXPECT_EQ(list->itemText(builtIn), "Limit from File...");

    record_->openAnswers.push_back(Q(file));
    list->setCurrentIndex(builtIn);
    emit list->activated(builtIn);
    EXPECT_TRUE(record_->messages.isEmpty()) << record_->messages.join('\n').toStdString();
    EXPECT_EQ(record_->requests.back().title, "Limit from File");
    EXPECT_EQ(record_->requests.back().filters.front().label, "Limit Lines (*.csv *.txt)");
    EXPECT_EQ(list->count(), builtIn + 2);
    EXPECT_EQ(list->currentIndex(), builtIn);
    EXPECT_EQ(list->currentText(), "File: Example product limit, class 2");
    EXPECT_EQ(list->itemText(builtIn + 1), "Limit from File...");
    EXPECT_EQ(Summary("Limit"), "Example product limit, class 2");
    EXPECT_EQ(Cell(0, kLimit), "45.757 dBuV/m");
    EXPECT_EQ(Cell(1, kLimit), "35.000 dBuV/m");
    EXPECT_TRUE(window_->LimitStatus()->isVisibleTo(window_.get()));
    EXPECT_EQ(window_->LimitStatus()->text().toStdString(), "Limit line from " + PathText(file));

    // A built-in limit and back: the file's entry stays.
    list->setCurrentIndex(0);
    emit list->activated(0);
    EXPECT_EQ(Summary("Limit"), "CISPR 32 class B");
    EXPECT_FALSE(window_->LimitStatus()->isVisibleTo(window_.get()));
    list->setCurrentIndex(builtIn);
    emit list->activated(builtIn);
    EXPECT_EQ(Summary("Limit"), "Example product limit, class 2");

    // A refused file is shown with its line; a cancelled dialog does nothing.
    const std::filesystem::path bad = folder / "bad.csv";
    testing::WriteBytes(bad, std::string(kLimitLine) + "900,35,qp\n");
    record_->openAnswers.push_back(Q(bad));
    list->setCurrentIndex(builtIn + 1);
    emit list->activated(builtIn + 1);
    ASSERT_EQ(record_->messages.size(), 1);
    EXPECT_TRUE(record_->messages.front().startsWith(Q(bad) + ":9: 900 MHz comes after 1 GHz"))
        << record_->messages.front().toStdString();
    EXPECT_EQ(list->currentIndex(), builtIn);
    EXPECT_EQ(Summary("Limit"), "Example product limit, class 2");
    list->setCurrentIndex(builtIn + 1);
    emit list->activated(builtIn + 1);
    EXPECT_EQ(list->currentIndex(), builtIn);
    EXPECT_EQ(record_->messages.size(), 1);

    // A new window reads the kept file again.
    window_ = Make();
    EXPECT_EQ(window_->LimitList()->currentText(), "File: Example product limit, class 2");
    EXPECT_EQ(window_->Scan().check.Limit().name, "Example product limit, class 2");
    ASSERT_TRUE(window_->Scan().check.file);
    EXPECT_EQ(window_->Scan().check.file->sha256, Sha256Hex(kLimitLine));

    // Gone, it leaves the default limit, no message box, and the status says why.
    std::filesystem::remove(file);
    window_ = Make();
    EXPECT_EQ(record_->messages.size(), 1);
    EXPECT_EQ(window_->LimitList()->currentText(), "CISPR 32 class B");
    EXPECT_EQ(window_->LimitList()->count(), builtIn + 1);
    EXPECT_EQ(window_->Scan().check.limit, EmissionLimit::Cispr32ClassB);
    EXPECT_TRUE(window_->LimitStatus()->text().startsWith(
        "The limit file last used was not read: " + Q(file) + ": cannot be opened"))
        << window_->LimitStatus()->text().toStdString();
}

// The chain saved with its tables relative to the chain file, opened again in a new window (the
// remembered chain file) and by the Open command, gives back the same chain.
TEST_F(EmissionWindowTest, SaveAndReopenTheChain) {
    BuildFixtureChain();
    testing::TempFolder folder;
    const std::filesystem::path file = folder / "site" / "chain";
    std::filesystem::create_directories(file.parent_path());
    record_->saveAnswers.push_back(SaveChoice{Q(file), 0});
    window_->SaveChainCommand();
    const std::filesystem::path saved = folder / "site" / "chain.json";
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(window_->ChainFile(), saved);
    const std::string text = testing::ReadBytes(saved);
    const std::string relative =
        PathText((kFixtures / "af.csv").lexically_relative(saved.parent_path()));
    EXPECT_NE(text.find("\"file\": \"" + relative + "\""), std::string::npos) << text;
    EXPECT_EQ(ReadChainFile(saved), window_->Chain());
    EXPECT_TRUE(window_->ChainStatus()->text().contains("chain.json")) << text;

    // A new window opens the chain file it was last used with.
    const ChainDescription built = window_->Chain();
    window_ = Make();
    EXPECT_EQ(window_->ChainFile(), saved);
    EXPECT_EQ(window_->Chain(), built);
    EXPECT_EQ(window_->ChainTable()->rowCount(), 4);

    // Changed, then opened again by hand: the file's chain comes back.
    window_->ChainTable()->selectRow(3);
    window_->RemoveElementCommand();
    EXPECT_TRUE(window_->ChainStatus()->text().contains("changed"));
    record_->openAnswers.push_back(Q(saved));
    window_->OpenChainCommand();
    EXPECT_EQ(window_->Chain(), built);
    EXPECT_FALSE(window_->ChainStatus()->text().contains("changed"));

    // Changed is what differs from the file: the element just added, removed again, leaves the
    // chain as saved.
    AddAttenuator(3);
    EXPECT_TRUE(window_->ChainStatus()->text().contains("(changed, not saved)"));
    window_->ChainTable()->selectRow(4);
    window_->RemoveElementCommand();
    EXPECT_EQ(window_->Chain(), built);
    EXPECT_FALSE(window_->ChainStatus()->text().contains("changed"))
        << window_->ChainStatus()->text().toStdString();
}

// A remembered chain file that is gone is no message box at start: the chain's status line says
// it, and the window starts with an empty chain.
TEST_F(EmissionWindowTest, RememberedChainFileGone) {
    testing::TempFolder folder;
    {
        QSettings settings(QStringLiteral("Marvane"), QStringLiteral("Zantrix"));
        settings.setValue(QStringLiteral("Emission/chainFile"), Q(folder / "gone.json"));
    }
    window_ = Make();
    EXPECT_TRUE(record_->messages.isEmpty());
    EXPECT_TRUE(window_->ChainStatus()->text().contains(
        QString::fromStdString(PathText(folder / "gone.json") + ": cannot be opened")))
        << window_->ChainStatus()->text().toStdString();
    EXPECT_EQ(window_->ChainTable()->rowCount(), 0);
    EXPECT_TRUE(window_->ChainFile().empty());
}

// Every label and button of the window is reached by its own letter.
TEST_F(EmissionWindowTest, MnemonicsAreUnique) {
    QStringList texts;
    for (const QLabel* label : window_->findChildren<QLabel*>()) {
        if (label->buddy()) {
            texts << label->text();
        }
    }
    for (const QPushButton* button : window_->findChildren<QPushButton*>()) {
        texts << button->text();
    }
    QMap<QChar, QString> letters;
    for (const QString& text : texts) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (amp < 0 || amp + 1 >= text.size()) {
            continue;
        }
        const QChar letter = text.at(amp + 1).toLower();
        EXPECT_FALSE(letters.contains(letter))
            << text.toStdString() << " and " << letters.value(letter).toStdString();
        letters.insert(letter, text);
    }
    EXPECT_GE(letters.size(), 20);
}

// Reordering changes the signal order but not the correction; without its antenna the chain
// evaluates nothing and says why; a table switched to log interpolation is read again.
TEST_F(EmissionWindowTest, ElementsReorderedRemovedAndInterpolated) {
    BuildFixtureChain();
    TypeReading("100", "50");
    const QString field = Cell(0, kField);
    window_->ChainTable()->selectRow(2);
    window_->MoveElementCommand(-1);
    window_->MoveElementCommand(-1);
    EXPECT_EQ(window_->Chain().elements[0].kind, TransducerKind::Amplifier);
    EXPECT_EQ(window_->ChainTable()->item(0, 0)->text(), "amplifier amp_v2.s2p");
    EXPECT_EQ(Cell(0, kField), field);
    window_->MoveElementCommand(1);
    EXPECT_EQ(window_->Chain().elements[1].kind, TransducerKind::Amplifier);

    // The cable (now third) to log interpolation: its loss at 100 MHz becomes
    // 0.5 + 2·log10(100/30)/log10(1000/30) = 1.187 dB, 0.542 dB more than linear:
    // 10 + 1.187 + 6 − 28.954 = −11.768 dB.
    window_->ChainTable()->selectRow(2);
    ASSERT_EQ(window_->ChainTable()->item(2, 0)->text(), "cable cable_db.s2p");
    window_->InterpolationList()->setCurrentIndex(1);
    emit window_->InterpolationList()->activated(1);
    EXPECT_EQ(window_->Chain().elements[2].interpolation, Interpolation::Log);
    EXPECT_EQ(window_->ChainTable()->item(2, 2)->text(), "log");
    EXPECT_EQ(Cell(0, kCorrection), "-11.768 dB");

    window_->ChainTable()->selectRow(0);
    ASSERT_EQ(window_->ChainTable()->item(0, 0)->text(), "antenna factor af.csv");
    window_->RemoveElementCommand();
    EXPECT_EQ(window_->ChainTable()->rowCount(), 3);
    const QString noAntenna =
        "the chain has no antenna: it needs one antenna-factor or antenna-gain element";
    EXPECT_TRUE(window_->ChainStatus()->text().contains(noAntenna));
    EXPECT_EQ(Cell(0, kVerdict), "not evaluated");
    EXPECT_EQ(Data(0, kVerdict, Qt::ToolTipRole).toString(), noAntenna);
    EXPECT_EQ(Summary("Chain"), noAntenna);
    EXPECT_EQ(Summary("Verdict"), "none");
    // A chain being built is no error to be told about.
    EXPECT_TRUE(record_->messages.isEmpty()) << record_->messages.join('\n').toStdString();
}

// A file the window cannot use is refused with its message, its file and its line, and leaves
// the chain and the readings as they were.
TEST_F(EmissionWindowTest, RefusedFilesShowTheirLine) {
    BuildFixtureChain();
    TypeReading("100", "50");
    const ChainDescription before = window_->Chain();
    testing::TempFolder folder;
    testing::WriteBytes(folder / "bad.csv", "Frequency [MHz],AF [dB/m]\n30,12\n100;x\n");
    testing::WriteBytes(folder / "chain.json", "{\"elements\": [\n  {\"kind\": \"antenna\"}\n]}\n");
    testing::WriteBytes(folder / "broken.json", "{\"elements\": [\n  {\"kind\": \n");
    testing::WriteBytes(folder / "readings.csv", "Frequency [MHz],Level [dBuV]\n100,35\n300;45\n");
    const struct {
        const char* name;
        std::function<void()> act;
        std::string message;  // the start of the message
    } cases[] = {
        {"table", [&] { AddTable(TransducerKind::Cable, folder / "bad.csv"); },
         PathText(folder / "bad.csv") + ":3: "},
        {"touchstoneForAnAntenna",
         [&] { AddTable(TransducerKind::AntennaGain, kFixtures / "cable_db.s2p"); },
         PathText(kFixtures / "cable_db.s2p") + ": "},
        {"chainKind",
         [&] {
             record_->openAnswers.push_back(Q(folder / "chain.json"));
             window_->OpenChainCommand();
         },
         PathText(folder / "chain.json") + ": "},
        {"chainNotJson",
         [&] {
             record_->openAnswers.push_back(Q(folder / "broken.json"));
             window_->OpenChainCommand();
         },
         PathText(folder / "broken.json") + ":3: "},
        {"missingChain",
         [&] {
             record_->openAnswers.push_back(Q(folder / "none.json"));
             window_->OpenChainCommand();
         },
         PathText(folder / "none.json") + ": cannot be opened"},
        {"readings",
         [&] {
             record_->openAnswers.push_back(Q(folder / "readings.csv"));
             window_->LoadReadingsCommand();
         },
         PathText(folder / "readings.csv") + ":3: "},
        {"clipboard",
         [&] {
             QApplication::clipboard()->setText(
                 QStringLiteral("Frequency [MHz],Level [dBuV]\n100,35\n300,45,xx\n"));
             window_->PasteReadingsCommand();
         },
         "clipboard:3: unknown detector"},
        // Bare columns name no level unit: they are read only in the unit chosen for them.
        {"bareColumns",
         [&] {
             QApplication::clipboard()->setText(QStringLiteral("100e6,35\n300e6,45\n"));
             window_->PasteReadingsCommand();
         },
         "clipboard:1: the file has no header that names its level unit"},
        {"emptyClipboard",
         [&] {
             QApplication::clipboard()->setText(QString());
             window_->PasteReadingsCommand();
         },
         "clipboard: no readings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record_->messages.clear();
        c.act();
        ASSERT_EQ(record_->messages.size(), 1);
        EXPECT_TRUE(record_->messages.front().toStdString().starts_with(c.message))
            << record_->messages.front().toStdString();
        EXPECT_EQ(window_->Chain(), before);
        EXPECT_EQ(Rows(), 1);
        EXPECT_EQ(Cell(0, kVerdict), "pass");
    }

    // Typed values that do not read are refused as the main window refuses them.
    record_->messages.clear();
    TypeReading("0", "50");
    TypeReading("100", "");
    TypeReading("100", "loud");
    ASSERT_EQ(record_->messages.size(), 3);
    EXPECT_EQ(record_->messages[0].toStdString(), kMustBePositiveMessage);
    EXPECT_TRUE(record_->messages[1].startsWith("no level"));
    EXPECT_EQ(Rows(), 1);
}

// A reading outside the chain's tables or the limit is shown as a message and marked in the
// table; the others stand, and the scan fails on the one that fails. The CSV holds every reading,
// the ones not evaluated with their frequency and level, as the command line writes them.
TEST_F(EmissionWindowTest, ReadingsOutsideTheRanges) {
    BuildFixtureChain();
    testing::TempFolder folder;
    testing::WriteBytes(folder / "scan.csv",
                        "Frequency [MHz],Level [dBuV]\n100,50\n1500,40\n2000,40\n300,56\n");
    record_->openAnswers.push_back(Q(folder / "scan.csv"));
    window_->LoadReadingsCommand();
    ASSERT_EQ(record_->messages.size(), 1);
    EXPECT_EQ(record_->messages.front().toStdString(),
              "1.5 GHz is outside the range of antenna factor af.csv: 30 MHz to 1 GHz (" +
                  PathText(folder / "scan.csv") +
                  ":3)\n\n2 readings cannot be evaluated; the results table marks them.");
    ASSERT_EQ(Rows(), 4);
    EXPECT_EQ(Cell(1, kFrequency), "1.500 GHz");
    EXPECT_EQ(Cell(1, kLevel), "40.000 dBuV");
    EXPECT_EQ(Cell(1, kMargin), "-");
    EXPECT_EQ(Cell(1, kVerdict), "not evaluated");
    EXPECT_EQ(Cell(3, kVerdict), "fail");
    EXPECT_EQ(Summary("Readings"), "4");
    EXPECT_EQ(Summary("Not evaluated"), "2");
    EXPECT_EQ(Summary("Verdict"), "fail");

    record_->messages.clear();
    record_->saveAnswers.push_back(SaveChoice{Q(folder / "results"), 0});
    window_->ExportCsvCommand();
    EXPECT_TRUE(record_->messages.isEmpty()) << record_->messages.join('\n').toStdString();
    EXPECT_NE(
        testing::ReadBytes(folder / "results.csv").find("\n1500000000,40,,,,,,not evaluated,"),
        std::string::npos);

    // A typed reading beyond the chain is told at once; removing the readings tells nothing.
    record_->messages.clear();
    TypeReading("20", "30");
    ASSERT_EQ(record_->messages.size(), 1);
    EXPECT_EQ(record_->messages.front(),
              "20 MHz is outside the range of antenna factor af.csv: 30 MHz to 1 GHz");
    SelectRow(1);
    window_->RemoveReadingsCommand();
    window_->ClearReadingsCommand();
    EXPECT_EQ(record_->messages.size(), 1);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Summary("Verdict"), "none");
}

// Readings pasted from the clipboard, with their own detectors, and the exports: the CSV is the
// report's, the image a PNG, and Copy the summary and the readings.
TEST_F(EmissionWindowTest, PastedReadingsExportsAndCopy) {
    BuildFixtureChain();
    QApplication::clipboard()->setText(
        QStringLiteral("Frequency [MHz]\tLevel [dBm]\tDetector\n100\t-57\tqp\n300\t-51\n"));
    window_->PasteReadingsCommand();
    EXPECT_TRUE(record_->messages.isEmpty()) << record_->messages.join('\n').toStdString();
    ASSERT_EQ(Rows(), 2);
    // −57 dBm is 49.990 dBµV.
    EXPECT_EQ(Cell(0, kLevel), "49.990 dBuV");

    testing::TempFolder folder;
    record_->saveAnswers.push_back(SaveChoice{Q(folder / "results"), 0});
    window_->ExportCsvCommand();
    EXPECT_EQ(testing::ReadBytes(folder / "results.csv"), EmissionCsv(window_->Scan()));
    record_->saveAnswers.push_back(SaveChoice{Q(folder / "plot"), 0});
    window_->ExportImageCommand();
    EXPECT_TRUE(testing::ReadBytes(folder / "plot.png").starts_with("\x89PNG"));
    record_->saveAnswers.push_back(SaveChoice{Q(folder / "plot"), 1});
    window_->ExportImageCommand();
    EXPECT_NE(testing::ReadBytes(folder / "plot.svg").find("<svg"), std::string::npos);
    EXPECT_TRUE(record_->messages.isEmpty()) << record_->messages.join('\n').toStdString();

    // Copy: the summary, a line of label and text each.
    window_->CopyCommand();
    const std::string copied = QApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(copied.starts_with("Zantrix EMC emissions\nDate: ")) << copied;
    EXPECT_TRUE(copied.ends_with("\n" + ReportText(window_->SummaryRows()))) << copied;

    // Copy Table: the readings as a spreadsheet pastes them, a tab between cells and the titles
    // with their units first.
    window_->CopyTableCommand();
    const std::string table = QApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(
        table.starts_with("Frequency (Hz)\tLevel (dB\u00B5V)\tCorrection (dB)\tField "
                          "(dB\u00B5V/m)\tField (\u00B5V/m)\tLimit (dB\u00B5V/m)\t"
                          "Margin (dB)\tVerdict\tDetector\tLimit conversion (dB)\tScan\n"
                          "100.000 MHz\t49.990 dBuV\t"))
        << table;
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 3);
}

// Where "." is the decimal separator, a comma is none: a measuring distance of "3,5" is refused
// with the reason, not read as 35 m, and the check stays as it was; where "," is, it is 3.5 m.
TEST_F(EmissionWindowTest, TheDistanceTakesTheLocalesDecimalSeparatorOnly) {
    BuildFixtureChain();
    TypeReading("100", "50");
    TypeDistance("3,5");
    ASSERT_EQ(record_->messages.size(), 1);
    EXPECT_EQ(record_->messages.front().toStdString(),
              "\"3,5\" is not a number: the decimal separator of this locale is '.', and a number "
              "is typed without group separators.");
    EXPECT_EQ(window_->Scan().check.distance, 3.0);

    window_ = std::make_unique<EmissionWindow>(kCommaLocale,
                                               std::make_unique<RecordingToolPrompts>(record_));
    record_->messages.clear();
    TypeDistance("3,5");
    EXPECT_TRUE(record_->messages.isEmpty()) << record_->messages.join('\n').toStdString();
    EXPECT_EQ(window_->Scan().check.distance, 3.5);
}

// The chart is exported at the size asked for, under a title line: what is plotted, the limit
// and its distance, and the date.
TEST_F(EmissionWindowTest, TheExportedChartHasTheSizeAskedForAndATitleLine) {
    BuildFixtureChain();
    TypeReading("100", "50");
    testing::TempFolder folder;
    record_->sizeAnswers = {ImageSize{1000, 600}};
    record_->saveAnswers = {SaveChoice{Q(folder / "plot.png"), 0},
                            SaveChoice{Q(folder / "plot.svg"), 1}};
    window_->ExportImageCommand();
    window_->ExportImageCommand();
    EXPECT_TRUE(record_->messages.isEmpty()) << record_->messages.join('\n').toStdString();
    EXPECT_EQ(QImage(Q(folder / "plot.png")).size(), QSize(1000, 600));
    const std::string svg = testing::ReadBytes(folder / "plot.svg");
    EXPECT_NE(svg.find("viewBox=\"0 0 1000 600\""), std::string::npos);
    const std::string title =
        "Field strength and limit against frequency, limit of CISPR 32 class B at 3.000 m "
        "\u2014 " +
        QDate::currentDate().toString(Qt::ISODate).toStdString();
    EXPECT_NE(svg.find(">" + title + "<"), std::string::npos) << title;
}

}  // namespace
}  // namespace zantrix

namespace zantrix {
namespace {

// Two scans loaded at once are merged by maximum, each reading naming its scan; the suspects of
// the peak search stand in their own table, worst first, and on the chart, and follow the
// search's settings. Through the fixture chain 100 MHz corrects by −12.310 dB: the peak of 55 dBµV
// in the vertical scan gives 42.690 dBµV/m against the quasi-peak 40, to be checked; the one of
// 49 dBµV at 160 MHz, ~0.6 dB under it, passes but is a suspect within 6 dB.
TEST_F(EmissionWindowTest, ScansMergedAndTheirSuspects) {
    BuildFixtureChain();
    testing::TempFolder folder;
    const std::string header = "Frequency [MHz],Level [dBuV],Detector\n";
    testing::WriteBytes(folder / "h.csv", header +
                                              "80,20,pk\n100,40,pk\n120,20,pk\n140,20,pk\n"
                                              "160,49,pk\n180,20,pk\n");
    testing::WriteBytes(folder / "v.csv", header + "80,21,pk\n100,55,pk\n120,19,pk\n");
    record_->openAnswers.push_back(Q(folder / "h.csv") + QLatin1Char('\n') + Q(folder / "v.csv"));
    window_->LoadReadingsCommand();
    EXPECT_TRUE(record_->messages.isEmpty()) << record_->messages.join('\n').toStdString();
    ASSERT_EQ(Rows(), 6);
    const int kScan = 10;
    EXPECT_EQ(Cell(0, kScan), "v.csv");  // 80 MHz: 21 dBµV of the vertical scan over 20
    EXPECT_EQ(Cell(1, kLevel), "55.000 dBuV");
    EXPECT_EQ(Cell(1, kVerdict), "check");
    EXPECT_EQ(CellColour(1, kVerdict), kWarningColour);
    EXPECT_EQ(Cell(4, kScan), "h.csv");

    ReadingsModel* suspects = window_->SuspectsModel();
    ASSERT_EQ(suspects->rowCount(), 2);
    EXPECT_EQ(suspects->index(0, kFrequency).data().toString(), "100.000 MHz");
    EXPECT_EQ(suspects->index(1, kFrequency).data().toString(), "160.000 MHz");
    EXPECT_TRUE(SeriesNames().contains("suspects"));
    EXPECT_EQ(Summary("Verdict"), "check");

    // An acceptance of 0 dB leaves the one over its limit.
    window_->AcceptanceBox()->setValue(0.0);
    emit window_->AcceptanceBox()->editingFinished();
    ASSERT_EQ(suspects->rowCount(), 1);

    record_->saveAnswers.push_back(SaveChoice{Q(folder / "suspects"), 0});
    window_->ExportSuspectsCommand();
    EXPECT_EQ(testing::ReadBytes(folder / "suspects.csv"), SuspectsCsv(window_->Scan()));
    EXPECT_NE(testing::ReadBytes(folder / "suspects.csv").find(",check,peak,0,v.csv\n"),
              std::string::npos);
}

}  // namespace
}  // namespace zantrix

namespace zantrix {
namespace {

// The test report is refused, saying why, before its title is asked for while the chain is not
// complete or there are no readings; a cancelled title writes nothing; the report's PDF is chosen
// by its filter.
TEST_F(EmissionWindowTest, ReportRefusedCancelledAndWritten) {
    testing::TempFolder folder;
    record_->headingAnswers.push_back(HeadingChoice{QStringLiteral("EUT"), {}});
    window_->ExportReportCommand();
    ASSERT_EQ(record_->messages.size(), 1);
    EXPECT_TRUE(record_->messages.front().startsWith(
        QStringLiteral("No report: the chain is not complete (the chain has no antenna")))
        << record_->messages.front().toStdString();
    BuildFixtureChain();
    window_->ExportReportCommand();
    ASSERT_EQ(record_->messages.size(), 2);
    EXPECT_EQ(record_->messages.back(), QStringLiteral("No report: there are no readings"));
    EXPECT_TRUE(record_->headingsShown.empty());

    TypeReading("100", "50");
    record_->headingAnswers.clear();
    record_->messages.clear();
    const std::size_t dialogs = record_->requests.size();
    window_->ExportReportCommand();  // the title's dialog cancelled: no file is asked for
    EXPECT_EQ(record_->headingsShown.size(), 1u);
    EXPECT_EQ(record_->requests.size(), dialogs);

    record_->headingAnswers.push_back(HeadingChoice{QStringLiteral("EUT"), {}});
    record_->saveAnswers.push_back(SaveChoice{Q(folder / "report"), 1});
    window_->ExportReportCommand();
    EXPECT_TRUE(record_->messages.isEmpty()) << record_->messages.join('\n').toStdString();
    ASSERT_FALSE(record_->requests.empty());
    EXPECT_EQ(record_->requests.back().filters.size(), 2u);
    EXPECT_TRUE(testing::ReadBytes(folder / "report.pdf").starts_with("%PDF-"));
    EXPECT_FALSE(std::filesystem::exists(folder / "report.html"));
}

}  // namespace
}  // namespace zantrix

namespace zantrix {
namespace {

// A conducted limit: no measuring distance to type, the antenna of a radiated chain named as not
// belonging, the table and chart in volts at the LISN's port.
TEST_F(EmissionWindowTest, AConductedLimitHidesTheDistanceAndShowsVoltage) {
    BuildFixtureChain();
    TypeReading("100", "50");
    window_->show();
    EXPECT_TRUE(window_->DistanceBox()->isVisible());
    const int mains =
        static_cast<int>(std::ranges::find(EmissionLimits(), EmissionLimit::Cispr32MainsClassB,
                                           &LimitDefinition::limit) -
                         EmissionLimits().begin());
    window_->LimitList()->setCurrentIndex(mains);
    emit window_->LimitList()->activated(mains);
    EXPECT_FALSE(window_->DistanceBox()->isVisible());
    EXPECT_TRUE(window_->ChainStatus()->text().contains(
        "element 1, antenna factor af.csv, is an antenna: a conducted limit measures the voltage "
        "at a LISN's port"))
        << window_->ChainStatus()->text().toStdString();
    EXPECT_EQ(window_->ResultsModel()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
              QString::fromUtf8("Voltage (dB\u00B5V)"));
    EXPECT_EQ(Summary("Measuring distance"), "(no row)");
    EXPECT_EQ(window_->DetectorList()->itemText(0), "peak (the prescan rule)");

    // Back to a radiated limit, the distance and the chain are as they were.
    window_->LimitList()->setCurrentIndex(0);
    emit window_->LimitList()->activated(0);
    EXPECT_TRUE(window_->DistanceBox()->isVisible());
    EXPECT_EQ(Cell(0, kVerdict), "pass");
}

}  // namespace
}  // namespace zantrix

namespace zantrix {
namespace {

// A message about a reading stands over a chart already drawn anew: the axes it replaced are
// gone while the message is shown, not drawn over the new ones until it closes.
TEST_F(EmissionWindowTest, TheChartIsDrawnAnewBeforeAMessageShows) {
    BuildFixtureChain();
    TypeReading("100", "50");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QGraphicsScene* scene = window_->ChartView()->scene();
    qsizetype itemsWhileShown = -1;
    record_->whileMessageShown = [&] { itemsWhileShown = scene->items().size(); };
    TypeReading("20", "30");  // beyond the chain: told in a message
    record_->whileMessageShown = nullptr;
    ASSERT_EQ(record_->messages.size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(itemsWhileShown, scene->items().size());
}

}  // namespace
}  // namespace zantrix
