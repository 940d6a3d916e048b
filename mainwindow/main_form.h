// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/link_state.h"
#include "mainwindow/user_prompts.h"
#include "numeric/number_locale.h"
#include "settings/settings_host.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

namespace zantrix {

class AboutForm;
class FieldEdit;
class EmissionWindow;
class ExposureWindow;
class ImmunityWindow;
class LinkBudgetWindow;
class LinkDetailsWindow;
class PlotWindow;
struct LinkView;
class FormSurface;
class GroupFrame;
struct GroupLayout;

// The program's main window: the nine quantity fields in four groups, the formulas pane that the
// pane button shows and hides, and the File and Help menus. It owns the link record, the
// selected units (the selections of its unit lists), LastEnterKey and the pane state.
//
// The work is split by concern: form_layout.cpp builds the controls, field_editing.cpp commits
// typed values, display_refresh.cpp writes values back and switches units, main_form.cpp holds
// start-up, exit, the pane and the menu commands. The settings commands live in settings/ and
// reach the window through SettingsHost.
class MainForm : public QMainWindow, public SettingsHost {
    Q_OBJECT

  public:
    // Runs the start-up sequence, which ends with the start-up load of "Settings.ini" from the
    // current directory; the window is ready to be shown when this returns. Without prompts the
    // window shows its messages and file dialogs to the user.
    explicit MainForm(std::unique_ptr<UserPrompts> prompts = nullptr,
                      const QLocale& locale = QLocale::system(), QWidget* parent = nullptr);
    ~MainForm() override;

    // SettingsHost
    LinkState& Link() override { return link_; }
    NumberLocale Locale() const override { return separators_; }
    int SelectedUnitPosition(Key key) const override;
    void SelectUnit(Key key, std::size_t position) override;
    void SetFrequencyText(const std::string& text) override;
    void CommitFrequency() override { CommitField(Key::Frequency); }
    std::string LastEnterKey() const override { return lastEnterKey_; }

    // SettingsPrompts: the dialogs and boxes go through the window's prompts; the notice is
    // written on the window's surface.
    std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest& request) override;
    void ShowMessage(const std::string& text) override;
    void ShowNotice(std::string_view text) override;
    void ClearNotice() override;

    bool FrameExtended() const { return frameExtended_; }
    FieldEdit* TextBox(Key key) const;
    QComboBox* UnitList(Key key) const;
    // The text written on the window's surface; empty when there is none.
    QString SurfaceNotice() const;

    // Field editing.
    void CommitField(Key key);
    void SelectFieldText(Key key);
    // Shows the positivity message, then gives the focus to the quantity's text box.
    void Check(Key key);

    // Display refresh and unit switching.
    void RefreshDisplay();
    void MarkNearField();
    // The selection event of a unit list, for a user's choice and the program's alike.
    void SwitchUnit(Key key);

    // The pane button.
    void TogglePane();

    // Menu commands.
    void DefaultSettingsCommand();
    void OpenSettingsCommand();
    void SaveSettingsCommand();
    void HelpCommand();
    void AboutCommand();
    // The About window while it exists.
    AboutForm* AboutWindow() const;
    // The Tools menu: each window is made on first use and brought to the front when chosen
    // again (tool_windows.cpp).
    void PlotCommand();
    void LinkDetailsCommand();
    void ExposureCommand();
    void ImmunityCommand();
    void LinkBudgetCommand();
    void EmissionCommand();
    // The tool windows while they exist.
    PlotWindow* PlotTool() const;
    LinkDetailsWindow* LinkDetailsTool() const;
    ExposureWindow* ExposureTool() const;
    ImmunityWindow* ImmunityTool() const;
    LinkBudgetWindow* LinkBudgetTool() const;
    EmissionWindow* EmissionTool() const;
    // Closes the window, which runs the exit sequence as the close box does.
    void ExitCommand() { close(); }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    struct Field {
        FieldEdit* box = nullptr;
        QComboBox* list = nullptr;
        QLabel* description = nullptr;
        QLabel* formula = nullptr;
    };

    // form_layout.cpp
    void BuildLayout();
    void BuildMenus();
    void AddMenuItem(QMenu* menu, const char* name, const char* caption,
                     void (MainForm::*command)());
    GroupFrame* BuildGroup(const GroupLayout& group);
    void SetOuterWidthTwips(int twips);
    void ApplyOuterWidth();
    // The width of the frame a window manager put around the window; 0 without one.
    int FrameWidth() const;

    // main_form.cpp
    void RunStartUp();
    // The pane's two states: the window's width, the bars, the footer and the button.
    void LayPane(bool extended);

    // display_refresh.cpp
    void WriteDisplayText(Key key);
    // Reports a value that cannot be shown, or keeps the first such report while a settings load
    // runs.
    void ReportDisplayFailure(const QString& text);
    // Runs a settings load, then reports the first display failure it met, once.
    void LoadSettings(const std::function<void()>& load);

    // tool_windows.cpp: what the tool windows show, and telling them after every change.
    LinkView ToolView() const;
    void NotifyTools();

    void FillUnitList(Key key);
    void ReportMessage(const QString& text);

    LinkState link_;
    std::string lastEnterKey_;
    bool frameExtended_ = false;
    NumberLocale separators_;

    std::unique_ptr<UserPrompts> prompts_;
    std::array<Field, kQuantityCount> fields_{};

    FormSurface* surface_ = nullptr;
    QLabel* picture2_ = nullptr;
    QLabel* barTop_ = nullptr;
    QPushButton* cmdExtendFrame_ = nullptr;
    QLabel* calcPane_ = nullptr;
    QLabel* mainPane_ = nullptr;
    QLabel* picture3_ = nullptr;
    QLabel* picture4_ = nullptr;
    QLabel* barLow_ = nullptr;
    QPixmap footerShort_;  // ImageList1 "short"
    QPixmap footerLong_;   // ImageList1 "long"
    int holdDisplayFailures_ = 0;
    std::optional<QString> heldDisplayFailure_;
    int outerWidthTwips_ = 0;
    int appliedFrameWidth_ = 0;  // the frame width the last applied outer width allowed for
    QPointer<AboutForm> about_;
    QPointer<PlotWindow> plot_;
    QPointer<LinkDetailsWindow> details_;
    QPointer<ExposureWindow> exposure_;
    QPointer<ImmunityWindow> immunity_;
    QPointer<LinkBudgetWindow> budget_;
    QPointer<EmissionWindow> emission_;
};

// The decimal and group separators of a locale, for the numeric core.
NumberLocale SeparatorsOf(const QLocale& locale);

}  // namespace zantrix
