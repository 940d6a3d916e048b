// SPDX-License-Identifier: GPL-3.0-or-later
// The Tools menu: the plot, link-details, RF exposure, link budget, EMC emissions and immunity
// planner windows, and what the main window tells them.
#include <QComboBox>

#include "mainwindow/main_form.h"
#include "platform/help/program_help.h"
#include "tools/emissions/emission_window.h"
#include "tools/exposure/exposure_window.h"
#include "tools/immunity/immunity_window.h"
#include "tools/link_budget/link_budget_window.h"
#include "tools/link_details/link_details_window.h"
#include "tools/plot/plot_window.h"

namespace zantrix {

LinkView MainForm::ToolView() const {
    LinkView view;
    view.link = link_;
    for (const QuantityInfo& q : Quantities()) {
        if (const QComboBox* list = fields_[Index(q.key)].list) {
            view.units[Index(q.key)] = list->currentText().toStdString();
        }
    }
    view.locale = separators_;
    return view;
}

void MainForm::NotifyTools() {
    // Nothing to tell before the first window is made: start-up stays as fast as without them.
    if (!plot_ && !details_ && !exposure_ && !budget_) {
        return;
    }
    const LinkView view = ToolView();
    if (plot_) {
        plot_->Follow(view);
    }
    if (details_) {
        details_->Follow(view);
    }
    if (exposure_) {
        exposure_->Follow(view);
    }
    if (budget_) {
        budget_->Follow(view);
    }
}

namespace {

// A tool window's Help button and F1 open its topic of the program's help file, as the Help
// command opens the first.
void ConnectHelp(ToolWindow& window) {
    window.onHelp = [](int context) { ShowProgramHelpTopic(context); };
}

}  // namespace

void MainForm::PlotCommand() {
    // Made on first use; closing only hides it, and it goes with the main window.
    if (!plot_) {
        plot_ = new PlotWindow(ToolView(), nullptr, this);
        ConnectHelp(*plot_);
    }
    plot_->Open();
}

void MainForm::LinkDetailsCommand() {
    if (!details_) {
        details_ = new LinkDetailsWindow(ToolView(), this);
        ConnectHelp(*details_);
    }
    details_->Open();
}

void MainForm::ExposureCommand() {
    if (!exposure_) {
        exposure_ = new ExposureWindow(ToolView(), nullptr, this);
        ConnectHelp(*exposure_);
        // The plot draws its limit for the duty cycle and reflection of this window.
        exposure_->onChoicesChanged = [this] {
            if (plot_) {
                plot_->FollowExposureChoices();
            }
        };
    }
    exposure_->Open();
}

void MainForm::LinkBudgetCommand() {
    if (!budget_) {
        budget_ = new LinkBudgetWindow(ToolView(), this);
        ConnectHelp(*budget_);
        // The plot draws its margin for the inputs of this window.
        budget_->onInputsChanged = [this] {
            if (plot_) {
                plot_->FollowBudgetInputs();
            }
        };
    }
    budget_->Open();
}

void MainForm::EmissionCommand() {
    // It reads its own files and follows no link: only the locale's separators come from here.
    if (!emission_) {
        emission_ = new EmissionWindow(ToolView().locale, nullptr, this);
        ConnectHelp(*emission_);
    }
    emission_->Open();
}

void MainForm::ImmunityCommand() {
    // The plan does not depend on the link: the window takes the main window's number separators
    // and follows nothing after.
    if (!immunity_) {
        immunity_ = new ImmunityWindow(separators_, nullptr, this);
        ConnectHelp(*immunity_);
    }
    immunity_->Open();
}

PlotWindow* MainForm::PlotTool() const {
    return plot_;
}

LinkDetailsWindow* MainForm::LinkDetailsTool() const {
    return details_;
}

ExposureWindow* MainForm::ExposureTool() const {
    return exposure_;
}

LinkBudgetWindow* MainForm::LinkBudgetTool() const {
    return budget_;
}

EmissionWindow* MainForm::EmissionTool() const {
    return emission_;
}

ImmunityWindow* MainForm::ImmunityTool() const {
    return immunity_;
}

}  // namespace zantrix
