// SPDX-License-Identifier: GPL-3.0-or-later
// The About window. Every position and size is given in twips, as the layout was drawn, and
// converted to pixels at 15 twips a pixel.
#include "about/about_form.h"

#include <QClipboard>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QUrl>

#include <algorithm>

#include "about/about_controls.h"
#include "about/driver_listing.h"
#include "about/report_writer.h"
#include "about/rtf_gen.h"
#include "about/system_report.h"
#include "platform/rtf/rich_text_view.h"
#include "platform/shell/shell_open.h"
#include "platform/twips/layout_font.h"
#include "platform/twips/twips.h"

namespace zantrix {

namespace {

// At 15 twips a pixel, kOuterWidth is 537 pixels and kClientHeight is 333.
constexpr int kOuterWidth = 8055;
constexpr int kClientHeight = 4995;  // the outer height less the caption bar
constexpr int kLineEnd = 8040;
const QRect kViewGeometry = TwipsRect(0, 960, kOuterWidth - 85, 3255);
const QRect kBand = TwipsRect(0, 2520, kOuterWidth, 735);
const QColor kBandGrey(224, 224, 224);
const QColor kLinkBlue(0, 0, 255);

constexpr char kReportFace[] = "Lucida Console";
// 20 half-points gives a 10-point face.
constexpr int kReportFontSize = 20;  // half-points

// Converts using a pointer and a length, so the view does not need to end with a nul.
QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A face of the layout at its point size (LayoutFont), with its styles.
QFont Face(const char* name, double points, bool bold = false, bool italic = false,
           bool underline = false) {
    QFont font = LayoutFont(QString::fromLatin1(name), points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

// Top alignment is always added to the given horizontal alignment. The label is returned so that a
// call can also store it.
template <typename Label>
Label* Place(Label* label, const char* name, const QRect& geometry, const QFont& font,
             Qt::Alignment alignment) {
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

CaptionButton* Button(const char* name, const char* caption, const QRect& geometry, bool bold,
                      QWidget* parent) {
    auto* button = new CaptionButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // All buttons share this face, and only OK sets bold.
    button->setFont(Face("MS Sans Serif", 8.25, bold));
    return button;
}

RichTextView* View(const char* name, QWidget* parent) {
    auto* view = new RichTextView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setGeometry(kViewGeometry);
    view->hide();
    return view;
}

// Returns an empty string when the resource cannot be opened, so the legal view then gets empty
// RTF.
std::string LegalNotice() {
    QFile file(QStringLiteral(":/about/legal_notice.rtf"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll().toStdString();
}

// QUrl::toPercentEncoding keeps only letters, digits and "-._~" as they are; for example, a blank
// becomes %20, a comma %2C and a slash %2F.
std::string PercentEncoded(std::string_view text) {
    return QUrl::toPercentEncoding(Text(text)).toStdString();
}

}  // namespace

AboutForm::AboutForm(ProgramInfo program, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      program_(std::move(program)) {
    setObjectName(QStringLiteral("AboutForm"));
    // OK only hides the window; any other close ends it.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildControls();
}

AboutForm::~AboutForm() = default;

void AboutForm::BuildControls() {
    // Auto-fill paints the palette's white Window colour before paintEvent draws the band and
    // lines.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // A window without a parent keeps the application's default icon.
    if (parentWidget() != nullptr) {
        setWindowIcon(parentWidget()->windowIcon());
    }

    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("Image"));
    image_->setGeometry(TwipsRect(60, 60, 3000, 765));
    image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image_->setPixmap(QPixmap(QStringLiteral(":/about/artwork/logo.png")));

    const QFont times = Face("Times New Roman", 9.75);
    appName_ = Place(new QLabel(this), "AppName", TwipsRect(0, 960, kOuterWidth, 675),
                     Face("Times New Roman", 24, true), Qt::AlignHCenter);
    appDesc_ = Place(new QLabel(this), "AppDesc", TwipsRect(0, 1620, kOuterWidth, 495),
                     Face("Times New Roman", 15.75), Qt::AlignHCenter);
    appVersion_ = Place(new QLabel(this), "AppVersion", TwipsRect(0, 2160, kOuterWidth, 315),
                        Face("Times New Roman", 14.25, false, true), Qt::AlignHCenter);
    appCopy_ = Place(new QLabel(this), "AppCopy", TwipsRect(0, 2880, kOuterWidth, 315),
                     Face("Times New Roman", 12), Qt::AlignHCenter);

    const QFont bold = Face("Times New Roman", 9.75, true);
    Place(new QLabel(QStringLiteral("Company homepage:"), this), "Label(0)",
          TwipsRect(60, 3480, 1755, 255), bold, Qt::AlignLeft);
    Place(new QLabel(QStringLiteral("Product  homepage:"), this), "Label(1)",
          TwipsRect(60, 3720, 1755, 255), bold, Qt::AlignLeft);
    Place(new QLabel(QStringLiteral("Support mail:"), this), "Label(2)",
          TwipsRect(60, 3960, 1755, 255), bold, Qt::AlignLeft);

    const QFont link = Face("Times New Roman", 9.75, false, false, true);
    homeLink_ = Place(new LinkLabel(QString::fromLatin1(kHomePageCaption), this), "HomeLink",
                      TwipsRect(1800, 3480, 2055, 255), link, Qt::AlignLeft);
    productLink_ = Place(new LinkLabel(QStringLiteral("click here to open product homepage"), this),
                         "ProductLink", TwipsRect(1800, 3720, 2955, 255), link, Qt::AlignLeft);
    supportMail_ = Place(new LinkLabel(QString::fromLatin1(kSupportMailbox), this), "SupportMail",
                         TwipsRect(1800, 3960, 4095, 255), link, Qt::AlignLeft);
    // Only the palette's text colour changes, so the links show blue on white; the underline comes
    // from the link font.
    for (LinkLabel* label : {homeLink_, productLink_, supportMail_}) {
        QPalette blue = label->palette();
        blue.setColor(QPalette::WindowText, kLinkBlue);
        label->setPalette(blue);
    }
    // The shell's answer is of no interest: a link that cannot be opened just does nothing.
    homeLink_->SetAction([] { ShellOpen(kHomePageAddress); });
    // These two addresses are built on each click from program_ and dateText_, so the mail subject
    // carries the date only once Load has set it.
    productLink_->SetAction([this] { ShellOpen(ProductPageAddress()); });
    supportMail_->SetAction([this] { ShellOpen(SupportMailAddress()); });

    showLegalNotes_ =
        Button("ShowLegalNotes", "legal information", TwipsRect(60, 4320, 975, 495), false, this);
    showDriverInfo_ = Button("ShowDriverInfo", "driver information",
                             TwipsRect(1080, 4320, 975, 495), false, this);
    showSystemInfo_ = Button("ShowSystemInfo", "system information",
                             TwipsRect(2100, 4320, 1095, 495), false, this);
    createSupportString_ = Button("CreateSupportString", "copy support informations to clipboard",
                                  TwipsRect(3240, 4320, 2055, 495), false, this);
    close_ = Button("Close", "OK", TwipsRect(6720, 4320, 1215, 495), true, this);

    // The views lie over the labels, links and band when shown.
    lizText_ = View("LizText", this);
    sysInfoValue_ = View("SysInfoValue", this);
    driverInfoValue_ = View("DriverInfoValue", this);
    lizText_->SetFontName(QStringLiteral("Arial"));
    lizText_->SetTextRTF(LegalNotice());
    lizText_->SetSelStart(1);

    // Each view button is paired with the view it shows. All pairs share one handler, and the
    // button's tag decides whether that handler shows or hides.
    const std::pair<CaptionButton*, RichTextView*> views[] = {{showLegalNotes_, lizText_},
                                                              {showSystemInfo_, sysInfoValue_},
                                                              {showDriverInfo_, driverInfoValue_}};
    for (const auto& [button, view] : views) {
        button->SetTag(QStringLiteral("show"));
        connect(button, &QPushButton::clicked, this,
                [this, b = button, v = view] { ViewButtonClicked(b, v); });
    }
    connect(createSupportString_, &QPushButton::clicked, this, &AboutForm::CopySupportText);
    // OK hides the window instead of closing it, so WA_DeleteOnClose never fires and a later Open
    // shows the same window unchanged.
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);

    // The chain starts at OK, which also takes the first focus. The views keep their places in the
    // chain, but Qt skips them while they are hidden.
    setTabOrder(close_, showSystemInfo_);
    setTabOrder(showSystemInfo_, showLegalNotes_);
    setTabOrder(showLegalNotes_, lizText_);
    setTabOrder(lizText_, createSupportString_);
    setTabOrder(createSupportString_, showDriverInfo_);
    setTabOrder(showDriverInfo_, driverInfoValue_);
    setTabOrder(driverInfoValue_, sysInfoValue_);
    close_->setFocus();

    // This first sizing runs before the window is framed, so the frame counts as zero here.
    // event() sizes the window again on each Show.
    ApplyOuterSize();
}

void AboutForm::Open() {
    // loaded_ makes the reports build only once per window; Load shows the window itself.
    if (!loaded_) {
        loaded_ = true;
        Load();
    } else {
        show();
    }
    // Raising and activating bring an already open window to the front as well.
    raise();
    activateWindow();
}

// The window's creation steps: everything is built once, in view of the user.
void AboutForm::Load() {
    const ReportFolders folders = ReadReportFolders();
    ApplyOuterSize();
    // repaint paints at once rather than through the event loop, so the window appears with its
    // empty labels while the reports below are still being built.
    show();
    repaint();
    setWindowTitle(Text("Information about " + program_.ProductName));

    // revisionText_ is only stored here, for RevisionText(), and is not shown in the window.
    revisionText_ = zantrix::RevisionText(program_.Revision);
    dateText_ = FileDateText(program_.ExecutablePath);
    const std::string version = VersionNumberText(program_);
    appName_->setText(Text(program_.ProductName));
    appDesc_->setText(Text(program_.Comments));
    appVersion_->setText(Text("Version " + version + " from " + dateText_));
    appCopy_->setText(Text("Copyright: " + program_.LegalCopyright));

    // ss_ restarts with product, version and date. Both report writers then append to the same
    // ss_, system report first and driver listing after, so CopySupportText copies all three parts
    // in that order.
    ss_.clear();
    AppendSupportLine(ss_, "Product:", program_.ProductName);
    AppendSupportLine(ss_, "Version:", version);
    AppendSupportLine(ss_, "Date:", dateText_);

    // Each report begins its own RTF string in its own view before its writer fills them.
    RtfBegin(*sysInfoValue_, sysRtf_, kReportFace, kReportFontSize);
    ReportWriter system(*sysInfoValue_, sysRtf_, ss_);
    WriteSystemReport(system, folders);
    sysInfoValue_->SetSelStart(0);

    RtfBegin(*driverInfoValue_, driverRtf_, kReportFace, kReportFontSize);
    ReportWriter drivers(*driverInfoValue_, driverRtf_, ss_);
    WriteDriverListing(drivers, folders);
    driverInfoValue_->SetSelStart(1);
    close_->setFocus();
}

void AboutForm::HideAllViews() {
    // Every view button's tag is reset, not only the clicked one's, so a later click on any of
    // them reads "show".
    lizText_->SetSelStart(1);
    for (RichTextView* view : {lizText_, sysInfoValue_, driverInfoValue_}) {
        view->hide();
    }
    for (CaptionButton* button : {showLegalNotes_, showSystemInfo_, showDriverInfo_}) {
        button->SetTag(QStringLiteral("show"));
    }
}

void AboutForm::ViewButtonClicked(CaptionButton* button, RichTextView* view) {
    // Only the first four characters of the tag count, and any tag other than "show" or "hide"
    // does nothing. Example: with the system report open (its button tagged "hide"), clicking
    // legal information hides everything, shows the notice and tags that button "hide". Clicking
    // that button again hides all views.
    const QString state = button->Tag().left(4);
    if (state == u"show") {
        HideAllViews();
        view->show();
        button->SetTag(QStringLiteral("hide"));
    } else if (state == u"hide") {
        HideAllViews();
    }
}

void AboutForm::CopySupportText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard is cleared, then given ss_ as plain text.
    clipboard->clear();
    clipboard->setText(Text(ss_));
}

std::string AboutForm::ProductPageAddress() const {
    // The program's trademark text names its page in the application-note folder.
    return kAppNoteAddress + PercentEncoded(program_.LegalTrademarks);
}

std::string AboutForm::SupportMailAddress() const {
    // The subject is percent-encoded, so that its blanks, commas and slashes reach the mail
    // program as text and nothing in it can add fields of its own.
    const std::string subject = "Question to " + program_.ProductName + ", version " +
                                VersionNumberText(program_) + " from " + dateText_;
    return std::string("mailto:") + kSupportMailbox + "?SUBJECT=" + PercentEncoded(subject);
}

int AboutForm::CaptionHeight() const {
    QStyleOptionTitleBar option;
    option.initFrom(this);
    option.titleBarFlags = windowFlags();
    // The style gives the height in pixels, which is converted to twips; a 20-pixel bar is 300
    // twips.
    return style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, this) * kTwipsPerPixel;
}

void AboutForm::ApplyOuterSize() {
    // The outer size includes the frame, which is known only once a window manager has framed
    // the window. The caption bar counts in any case: a frame without one (or none yet) is taken
    // to have the caption bar the style describes.
    const int caption = CaptionHeight();
    // While the window is not yet visible, both frame sizes count as zero.
    const int frameWidth = isVisible() ? frameGeometry().width() - geometry().width() : 0;
    const int frameHeight = isVisible() ? frameGeometry().height() - geometry().height() : 0;
    // The width is 537 pixels less the frame's sides. The height is the outer height less the
    // frame, where the frame height is counted as at least the caption. For example, with a
    // 20-pixel caption (300 twips) and no frame yet, the height is 353 - 20 = 333. Once framed
    // with a frame 24 pixels high, it is 353 - 24 = 329.
    setFixedSize(Px(kOuterWidth) - frameWidth,
                 Px(caption + kClientHeight) - std::max(frameHeight, Px(caption)));
}

bool AboutForm::event(QEvent* event) {
    // The base class handles Show first, so the window is visible and ApplyOuterSize can measure
    // its frame.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show) {
        ApplyOuterSize();
    }
    return handled;
}

void AboutForm::paintEvent(QPaintEvent* /*event*/) {
    // The band and the lines lie under the labels, as the layout draws them.
    QPainter painter(this);
    // The form paints before its children, so the labels draw over the band and lines.
    painter.fillRect(kBand, kBandGrey);
    painter.setPen(QPen(Qt::black, 1));
    // The 1-pixel separators lie at twip 900, under the logo, and at 4260, above the buttons. The
    // 2-pixel lines mark the band's top at 2520 and lie at 3240, near its bottom.
    painter.drawLine(TwipsPoint(0, 900), TwipsPoint(kLineEnd, 900));    // Separator(1)
    painter.drawLine(TwipsPoint(0, 4260), TwipsPoint(kLineEnd, 4260));  // Separator(0)
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(TwipsPoint(0, 2520), TwipsPoint(kLineEnd, 2520));  // Line(0)
    painter.drawLine(TwipsPoint(0, 3240), TwipsPoint(kLineEnd, 3240));  // Line(1)
}

}  // namespace zantrix
