// SPDX-License-Identifier: GPL-3.0-or-later
// The RF exposure window on Qt's offscreen platform, with preferences in a fresh temporary folder
// per test (the shared Qt test main).
#include "tools/exposure/exposure_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTableWidget>
#include <QTest>

#include "core/tests/exposure_view.h"
#include "tools/shared/tests/recording_tool_prompts.h"

namespace zantrix {
namespace {

using testing::ExposureView;

// Types over the duty cycle's text and ends with Enter, as a user does.
void TypeDuty(ExposureWindow& window, const QString& text) {
    DutyCycleBox* box = window.DutyBox();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

QRgb VerdictColour(const ExposureWindow& window) {
    return window.VerdictLabel()->palette().color(QPalette::WindowText).rgba();
}

// The FCC general-population case worked by hand in the core's tests: 146 MHz, Gt 3, 2 m,
// 100 W, 50 % duty with ground reflection gives 382 %. Without the reflection and at 10 %
// duty S falls to 7.639/2.56/5 = 0.5968 W/m², 29.8 % of 2 W/m², which complies and so reads
// 29 %, cut down towards its verdict.
TEST(ExposureWindow, VerdictColourBothWays) {
    ExposureWindow window(ExposureView(146e6, 3, 2, 100));
    window.StandardList()->setCurrentIndex(2);  // FCC, general population/uncontrolled
    TypeDuty(window, QStringLiteral("50"));
    window.ReflectionBox()->setChecked(true);
    EXPECT_EQ(window.VerdictLabel()->text(), "Exceeds the limit: 382 %");
    EXPECT_EQ(VerdictColour(window), kExceedsColour);

    window.ReflectionBox()->setChecked(false);
    TypeDuty(window, QStringLiteral("10"));
    EXPECT_EQ(window.VerdictLabel()->text(), "Complies: 29 % of the limit");
    EXPECT_EQ(VerdictColour(window), kCompliesColour);

    // Outside the range the verdict is neither.
    window.Follow(ExposureView(100e3, 3, 2, 100));
    EXPECT_EQ(window.VerdictLabel()->text(),
              "outside the range of FCC 47 CFR 1.1310: 300 kHz to 100 GHz");
    EXPECT_NE(VerdictColour(window), kExceedsColour);
    EXPECT_NE(VerdictColour(window), kCompliesColour);
}

TEST(ExposureWindow, FollowsTheLink) {
    ExposureWindow window(ExposureView(900e6, 10, 10, 50));
    EXPECT_EQ(window.windowTitle(), "Zantrix RF Exposure");
    EXPECT_EQ(window.StandardList()->currentText(), "ICNIRP 2020, general public");
    EXPECT_EQ(window.Table()->item(2, 1)->text(), "4.500 W/m2");
    EXPECT_EQ(window.Table()->item(2, 2)->text(), "397.887 mW/m2");
    EXPECT_EQ(window.Table()->item(2, 3)->text(), "8.842 %");
    EXPECT_EQ(window.DistanceLabel()->text(), "2.974 m");
    EXPECT_EQ(window.PowerLabel()->text(), "565.487 W");
    EXPECT_TRUE(window.WarningLabel()->isHidden());
    // The main window moves to 4x the distance: S and the index fall by 16.
    window.Follow(ExposureView(900e6, 10, 40, 50));
    EXPECT_EQ(window.Table()->item(2, 2)->text(), "24.868 mW/m2");
    EXPECT_EQ(window.IndexLabel()->text(), "0.005526");
    EXPECT_EQ(window.DistanceLabel()->text(), "2.974 m");
    // And to 2 MHz at 5 m, inside λ/(2π) = 23.857 m; the compliance distance 0.0218 m lies
    // inside it too, and the window says so beside it.
    window.Follow(ExposureView(2e6, 1, 5, 1e4));
    EXPECT_FALSE(window.WarningLabel()->isHidden());
    EXPECT_EQ(
        window.WarningLabel()->text().toStdString(),
        std::string(kNearFieldWarning) + "\nWarning: " + std::string(kComplianceNearFieldWarning));
    EXPECT_TRUE(window.DistanceLabel()->text().endsWith("(inside the reactive near field)"));
    EXPECT_EQ(window.Table()->item(2, 1)->text(), "-");
}

TEST(ExposureWindow, ChoicesAreKeptInThePreferences) {
    {
        ExposureWindow window(ExposureView(900e6, 10, 10, 50));
        window.StandardList()->setCurrentIndex(3);
        TypeDuty(window, QStringLiteral("25"));
        window.ReflectionBox()->setChecked(true);
    }
    const QSettings settings(QStringLiteral("Marvane"), QStringLiteral("Zantrix"));
    EXPECT_EQ(settings.value(QStringLiteral("Exposure/standard")).toString(), "fcc-occupational");
    ExposureWindow again(ExposureView(900e6, 10, 10, 50));
    EXPECT_EQ(again.StandardList()->currentText(), "FCC, occupational/controlled");
    EXPECT_EQ(again.DutyBox()->Value(), 25.0);
    EXPECT_EQ(again.DutyBox()->text(), QStringLiteral("25"));
    EXPECT_TRUE(again.ReflectionBox()->isChecked());
    EXPECT_EQ(again.Report().options.dutyPercent, 25.0);
}

// The duty cycle is typed as everywhere else in the program, and as --duty takes it: a percent
// sign may follow the number, a German locale writes 12,5.
TEST(ExposureWindow, DutyCycleIsTypedAsTheCommandLineTakesIt) {
    auto record = std::make_shared<PromptRecord>();
    ExposureWindow window(ExposureView(900e6, 10, 10, 50),
                          std::make_unique<RecordingToolPrompts>(record));
    TypeDuty(window, QStringLiteral("50 %"));
    EXPECT_EQ(window.DutyBox()->Value(), 50.0);
    EXPECT_EQ(window.Report().options.dutyPercent, 50.0);
    EXPECT_EQ(window.DutyBox()->text(), QStringLiteral("50"));
    TypeDuty(window, QStringLiteral("12.5%"));
    EXPECT_EQ(window.Report().options.dutyPercent, 12.5);
    // Up and Down step by a percent.
    QTest::keyClick(window.DutyBox(), Qt::Key_Up);
    EXPECT_EQ(window.Report().options.dutyPercent, 13.5);
    QTest::keyClick(window.DutyBox(), Qt::Key_Down);
    EXPECT_EQ(window.Report().options.dutyPercent, 12.5);
    EXPECT_TRUE(record->messages.isEmpty()) << record->messages.join('|').toStdString();

    LinkView german = ExposureView(900e6, 10, 10, 50);
    german.locale = kCommaLocale;
    window.Follow(german);
    EXPECT_EQ(window.DutyBox()->text(), QStringLiteral("12,5"));
    TypeDuty(window, QStringLiteral("33,5 %"));
    EXPECT_EQ(window.Report().options.dutyPercent, 33.5);
}

// A duty cycle out of range or no number is refused with the range allowed: the text stays
// selected to be put right, the assessment is the one before, and leaving the box refuses it
// again, so the box never shows a duty cycle other than the one assessed without a word.
TEST(ExposureWindow, ARefusedDutyCycleChangesNothingAndSaysTheRange) {
    const char* const refused[] = {"150", "-5", "0", "100.5 %", "half", "5m", "1e400"};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        auto record = std::make_shared<PromptRecord>();
        ExposureWindow window(ExposureView(146e6, 3, 2, 100),
                              std::make_unique<RecordingToolPrompts>(record));
        window.show();
        QApplication::setActiveWindow(&window);
        window.StandardList()->setCurrentIndex(2);  // FCC, general population/uncontrolled
        TypeDuty(window, QStringLiteral("50"));
        const std::string verdict = window.VerdictLabel()->text().toStdString();
        ASSERT_EQ(verdict, "Exceeds the limit: 150 %");

        TypeDuty(window, QString::fromLatin1(text));
        ASSERT_EQ(record->messages.size(), 1);
        EXPECT_EQ(record->messages[0].toStdString(),
                  "\"" + std::string(text) +
                      "\" is not a duty cycle: the duty cycle must be above 0 % and at most "
                      "100 %.");
        EXPECT_EQ(window.DutyBox()->text(), QString::fromLatin1(text));
        EXPECT_EQ(window.DutyBox()->selectedText(), window.DutyBox()->text());
        EXPECT_EQ(window.DutyBox()->Value(), 50.0);
        EXPECT_EQ(window.Report().options.dutyPercent, 50.0);
        EXPECT_EQ(window.VerdictLabel()->text().toStdString(), verdict);

        // Leaving the box refuses it again and brings the focus back.
        QTest::keyClick(window.DutyBox(), Qt::Key_Tab);
        EXPECT_EQ(record->messages.size(), 2);
        EXPECT_EQ(QApplication::focusWidget(), window.DutyBox());
        EXPECT_EQ(window.Report().options.dutyPercent, 50.0);
    }
}

// Each choice has its mnemonic; a screen reader names it by its words alone.
TEST(ExposureWindow, MnemonicsReachEveryChoice) {
    ExposureWindow window(ExposureView(900e6, 10, 10, 50));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), window.DutyBox());
    EXPECT_EQ(window.DutyBox()->accessibleName(), QStringLiteral("duty cycle (%)"));
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), window.StandardList());
    QTest::keyClick(&window, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.ReflectionBox()->isChecked(); }));
    EXPECT_EQ(window.ReflectionBox()->accessibleName(), QStringLiteral("ground reflection"));
}

TEST(ExposureWindow, CopyPutsTheReportOnTheClipboard) {
    ExposureWindow window(ExposureView(900e6, 10, 10, 50));
    window.CopyCommand();
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith("Zantrix RF exposure\nDate: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Standard: ICNIRP 2020, general public\n"));
    EXPECT_TRUE(text.contains("Verdict: Complies: 8.8 % of the limit\n"));
    EXPECT_TRUE(text.contains("Largest complying power: 565.487 W\n"));
}

}  // namespace
}  // namespace zantrix
