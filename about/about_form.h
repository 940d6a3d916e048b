// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <string>

#include "about/program_info.h"

class QLabel;

namespace zantrix {

class CaptionButton;
class LinkLabel;
class RichTextView;

// Where the links of the window lead: web pages and a mailbox of our own, on a reserved example
// domain until the program has real ones.
inline constexpr char kHomePageAddress[] = "https://www.marvane.example/";
inline constexpr char kHomePageCaption[] = "www.marvane.example";
inline constexpr char kAppNoteAddress[] = "https://www.marvane.example/appnote/";
inline constexpr char kSupportMailbox[] = "support@marvane.example";

// The About window: the program's name, version, date and copyright, links to the home page, the
// product page and the support mailbox, and three rich-text views that the user shows one at a
// time over its upper part: the legal notice, the system report and the driver listing. While it
// builds the two reports it also builds SS, the plain support text that one button copies to the
// clipboard.
//
// The window builds its reports once, while it is first shown. OK only hides it, keeping
// everything as it is; closing it any other way destroys it.
class AboutForm : public QWidget {
  public:
    explicit AboutForm(ProgramInfo program = ThisProgram(), QWidget* parent = nullptr);
    ~AboutForm() override;

    // The About command: the first call shows the window and builds its reports in view; every
    // later call shows the same window again without rebuilding anything.
    void Open();

    // Hides the three views, sets every view button's tag back to "show", and puts the legal
    // notice's caret at position 1.
    void HideAllViews();

    // The height of a window caption bar in twips, from the style.
    int CaptionHeight() const;

    const std::string& SS() const { return ss_; }
    const std::string& SysRtf() const { return sysRtf_; }
    const std::string& DriverRtf() const { return driverRtf_; }
    const std::string& RevisionText() const { return revisionText_; }
    const std::string& DateText() const { return dateText_; }

    // The targets the links hand to the shell.
    std::string ProductPageAddress() const;
    std::string SupportMailAddress() const;

    RichTextView* LizText() const { return lizText_; }
    RichTextView* SysInfoValue() const { return sysInfoValue_; }
    RichTextView* DriverInfoValue() const { return driverInfoValue_; }
    CaptionButton* ShowLegalNotes() const { return showLegalNotes_; }
    CaptionButton* ShowDriverInfo() const { return showDriverInfo_; }
    CaptionButton* ShowSystemInfo() const { return showSystemInfo_; }
    CaptionButton* CreateSupportString() const { return createSupportString_; }
    CaptionButton* CloseButton() const { return close_; }
    LinkLabel* HomeLink() const { return homeLink_; }
    LinkLabel* ProductLink() const { return productLink_; }
    LinkLabel* SupportMail() const { return supportMail_; }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void BuildControls();
    void Load();
    void ApplyOuterSize();
    void ViewButtonClicked(CaptionButton* button, RichTextView* view);
    void CopySupportText();

    ProgramInfo program_;
    bool loaded_ = false;

    std::string ss_;
    std::string sysRtf_;
    std::string driverRtf_;
    std::string revisionText_;
    std::string dateText_;

    QLabel* image_ = nullptr;
    QLabel* appName_ = nullptr;
    QLabel* appDesc_ = nullptr;
    QLabel* appVersion_ = nullptr;
    QLabel* appCopy_ = nullptr;
    LinkLabel* homeLink_ = nullptr;
    LinkLabel* productLink_ = nullptr;
    LinkLabel* supportMail_ = nullptr;
    CaptionButton* showLegalNotes_ = nullptr;
    CaptionButton* showDriverInfo_ = nullptr;
    CaptionButton* showSystemInfo_ = nullptr;
    CaptionButton* createSupportString_ = nullptr;
    CaptionButton* close_ = nullptr;
    RichTextView* lizText_ = nullptr;
    RichTextView* sysInfoValue_ = nullptr;
    RichTextView* driverInfoValue_ = nullptr;
};

}  // namespace zantrix
