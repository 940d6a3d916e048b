// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <functional>

class QBoxLayout;
class QPushButton;

namespace zantrix {

// The topics of the help file's context map (help/ZantrixHelp.hhp, [MAP]) that the tool windows
// open with their Help button and F1.
inline constexpr int kPlotHelpContext = 11;         // IDH_PLOT
inline constexpr int kLinkDetailsHelpContext = 12;  // IDH_LINK_DETAILS
inline constexpr int kRfExposureHelpContext = 13;   // IDH_RF_EXPOSURE
inline constexpr int kLinkBudgetHelpContext = 15;   // IDH_LINK_BUDGET
inline constexpr int kImmunityHelpContext = 17;     // IDH_IMMUNITY_PLANNER

inline constexpr int kEmcEmissionsHelpContext = 16;  // IDH_EMC_EMISSIONS

// What every Tools-menu window is: a top-level window of its own beside the main window, not
// modal, that assistive technology announces as a window (a frame), as it does the main window;
// a bare QWidget with the window flag would be reported as a mere filler. Its Help button and F1
// ask for its topic of the help file.
class ToolWindow : public QMainWindow {
    Q_OBJECT

  public:
    ToolWindow(const QString& title, const QString& objectName, int helpContext, QWidget* parent);
    ~ToolWindow() override;

    // Shows the window, or brings it to the front when it is shown already.
    void Open();

    int HelpContext() const { return helpContext_; }
    QPushButton* HelpButton() const { return help_; }
    // The Help button and F1: runs onHelp with the window's context number.
    void HelpCommand();
    // Opens a topic of the help file by its context number. The main window sets it: the tool
    // windows know their topics, not where the help file lies or how it is shown.
    std::function<void(int context)> onHelp;

  protected:
    // The area that holds the window's controls; the window lays them out in it.
    QWidget* Body() const { return body_; }
    // Puts the Help button at the end of the window's row of buttons.
    void AddHelpButton(QBoxLayout& row);
    // Makes Tab go through the window's controls in the order its layouts place them, as a reader
    // reads the window: along a row, down a column, each column of a row of columns in turn, a
    // form's rows from the top, a group's controls where the group stands, a splitter's parts in
    // order. A control that is hidden or off is passed over while it is. Called once the
    // controls are laid out.
    void OrderTabsAsLaidOut();

  private:
    int helpContext_;
    QWidget* body_ = nullptr;
    QPushButton* help_ = nullptr;
};

}  // namespace zantrix
