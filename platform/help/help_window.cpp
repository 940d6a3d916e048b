// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/help_window.h"

#include <QAction>
#include <QDesktopServices>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace zantrix {

namespace {

// Topic URLs use this scheme with the archive path as the URL path. loadResource answers no other
// scheme.
const QString kScheme = QStringLiteral("chm");
// Each contents and index item keeps its Local text under this role, and the click handlers pass
// it to OpenLocal.
constexpr int kLocalRole = Qt::UserRole;

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), text.size());
}

// The text of an index entry: sub-keywords indented under their keyword.
void AddIndexEntries(QListWidget* list, const std::vector<SitemapEntry>& entries, int level) {
    // Each level indents by four spaces, so a sub-keyword two levels down starts with eight
    // spaces.
    for (const SitemapEntry& entry : entries) {
        auto* item =
            new QListWidgetItem(QString(level * 4, QLatin1Char(' ')) + FromUtf8(entry.name));
        item->setData(kLocalRole, FromUtf8(entry.local));
        list->addItem(item);
        AddIndexEntries(list, entry.children, level + 1);
    }
}

// Parent is a QTreeWidget for the top-level entries and a QTreeWidgetItem for child entries; the
// QTreeWidgetItem constructor accepts either.
template <typename Parent>
void AddContentsEntries(Parent* parent, const std::vector<SitemapEntry>& entries) {
    for (const SitemapEntry& entry : entries) {
        auto* item = new QTreeWidgetItem(parent, QStringList{FromUtf8(entry.name)});
        item->setData(0, kLocalRole, FromUtf8(entry.local));
        AddContentsEntries(item, entry.children);
    }
}

}  // namespace

// A text browser that takes every topic, style sheet and picture from the help file and nothing
// from anywhere else: a help file cannot make the viewer read the host's files.
class ChmBrowser : public QTextBrowser {
  public:
    explicit ChmBrowser(QWidget* parent) : QTextBrowser(parent) {}

    void SetArchive(std::shared_ptr<const ChmArchive> archive) { archive_ = std::move(archive); }

    // A relative link is resolved against the shown topic, and "." and ".." segments are folded.
    // With the source chm:/topics/a.htm, "../img/b.gif" becomes chm:/img/b.gif.
    QUrl Resolve(const QUrl& url) const {
        const QUrl absolute = url.isRelative() ? source().resolved(url) : url;
        return absolute.adjusted(QUrl::NormalizePathSegments);
    }

    // Every topic, style sheet and picture the browser loads passes through here. A null QVariant
    // for another scheme or a missing object means nothing is loaded.
    QVariant loadResource(int type, const QUrl& name) override {
        (void)type;
        const QUrl url = Resolve(name);
        if (!archive_ || url.scheme() != kScheme) {
            return {};
        }
        // path() leaves off the fragment, so "#part" never reaches Read; Read matches the path
        // without regard to letter case.
        const auto bytes = archive_->Read(url.path().toStdString());
        if (!bytes) {
            return {};
        }
        return QByteArray(reinterpret_cast<const char*>(bytes->data()),
                          static_cast<qsizetype>(bytes->size()));
    }

  private:
    std::shared_ptr<const ChmArchive> archive_;
};

HelpWindow::HelpWindow()
    : browser_(new ChmBrowser(this)),
      tabs_(new QTabWidget(this)),
      contents_(new QTreeWidget(this)),
      index_(new QListWidget(this)) {
    // The help window has no owner: it neither keeps the program running nor closes with a
    // window of the program, and it is gone once closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_DeleteOnClose, true);
    setObjectName(QStringLiteral("HelpWindow"));
    resize(880, 620);

    auto* toolbar = addToolBar(QStringLiteral("Navigation"));
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back_ = toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"));
    forward_ = toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowForward),
                                  QStringLiteral("Forward"));
    back_->setEnabled(false);
    forward_->setEnabled(false);
    // The buttons follow the browser's history: they are enabled only while a step back or forward
    // is possible.
    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);

    // Links are followed here: topics of the help file in this window, web and mail addresses
    // by the desktop, anything else not at all.
    browser_->setOpenLinks(false);
    // With setOpenLinks(false), the browser does not navigate by itself. Links are resolved the
    // same way loadResource resolves them, so the scheme check sees the absolute URL.
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        const QUrl url = browser_->Resolve(link);
        if (url.scheme() == kScheme) {
            browser_->setSource(url);
        } else if (url.scheme() == QLatin1String("http") ||
                   url.scheme() == QLatin1String("https") ||
                   url.scheme() == QLatin1String("mailto")) {
            QDesktopServices::openUrl(url);
        }
    });
    // Whatever changes the shown topic, whether a link, back, forward or ShowTopic, moves the
    // selection in the contents to the topic's entry.
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::SelectContentsEntry);

    contents_->setHeaderHidden(true);
    // currentItemChanged also fires during keyboard navigation and when the code changes the
    // selection. selecting_ stops the code's own changes, from LoadTables and SelectContentsEntry,
    // from opening topics.
    connect(contents_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && !selecting_) {
            OpenLocal(item->data(0, kLocalRole).toString().toStdString());
        }
    });
    // A click on the entry that is already current gives no currentItemChanged, so clicks open the
    // topic too. OpenLocal does nothing if it is already shown.
    connect(contents_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        OpenLocal(item->data(0, kLocalRole).toString().toStdString());
    });
    // Activation, by Enter or double-click, and a single click both open an index entry.
    connect(index_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        OpenLocal(item->data(kLocalRole).toString().toStdString());
    });
    connect(index_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        OpenLocal(item->data(kLocalRole).toString().toStdString());
    });
    tabs_->addTab(contents_, QStringLiteral("Contents"));
    tabs_->addTab(index_, QStringLiteral("Index"));

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    // Only the browser grows when the window is resized.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 600});
    setCentralWidget(splitter);
}

HelpWindow::~HelpWindow() = default;

QTextBrowser* HelpWindow::Browser() const {
    return browser_;
}

// ArchivePath gives the path with "/" in front and no anchor, and the fragment is everything after
// the first "#". For example, "topics\a.htm#intro" becomes chm:/topics/a.htm#intro.
QUrl HelpWindow::TopicUrl(const std::string& archivePath) {
    QUrl url;
    url.setScheme(kScheme);
    url.setPath(FromUtf8(ArchivePath(archivePath)));
    if (const std::size_t hash = archivePath.find('#'); hash != std::string::npos) {
        url.setFragment(FromUtf8(archivePath.substr(hash + 1)));
    }
    return url;
}

void HelpWindow::ShowTopic(std::shared_ptr<const ChmArchive> archive, const std::string& topic) {
    // This is decided before archive_ is replaced. History is cleared only for another file, so
    // back and forward keep working across calls that show the same file.
    const bool otherFile = !archive_ || archive_->File() != archive->File();
    archive_ = std::move(archive);
    browser_->SetArchive(archive_);
    // The tables are rebuilt on every call, even for the same file.
    LoadTables();
    if (otherFile) {
        browser_->clearHistory();
    }
    const QUrl url = TopicUrl(topic);
    // An equal URL is reloaded rather than set again, so the topic is loaded anew through the
    // archive just set.
    if (browser_->source() == url) {
        browser_->reload();
    } else {
        browser_->setSource(url);
    }
    // The topic is shown from its top, whatever the previous scroll position was.
    browser_->verticalScrollBar()->setValue(0);
    SelectContentsEntry(url);
}

void HelpWindow::LoadTables() {
    const ChmSystemInfo system = archive_->SystemInfo();
    // If #SYSTEM gives no title, the window takes the file name.
    setWindowTitle(system.title.empty() ? QString::fromStdString(archive_->File().filename())
                                        : FromUtf8(system.title));
    // Clearing and filling the tree change its current item; selecting_ keeps those changes from
    // opening topics.
    selecting_ = true;
    contents_->clear();
    AddContentsEntries(contents_, archive_->Contents());
    contents_->expandAll();
    index_->clear();
    AddIndexEntries(index_, archive_->Index(), 0);
    selecting_ = false;
}

void HelpWindow::OpenLocal(const std::string& local) {
    // Entries without a Local, such as headings that only group children, open nothing.
    if (local.empty()) {
        return;
    }
    const QUrl url = TopicUrl(local);
    // Setting the same URL again is skipped, so clicking the shown topic adds no history step.
    if (browser_->source() != url) {
        browser_->setSource(url);
    }
}

// The tree is walked in order and the first entry with the same path, ignoring letter case and
// fragment, becomes current. If none matches, the selection stays as it was. selecting_ keeps this
// change from calling OpenLocal again.
void HelpWindow::SelectContentsEntry(const QUrl& url) {
    const QString path = url.path();
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
        const QUrl entry = TopicUrl((*it)->data(0, kLocalRole).toString().toStdString());
        if (entry.path().compare(path, Qt::CaseInsensitive) == 0) {
            selecting_ = true;
            contents_->setCurrentItem(*it);
            selecting_ = false;
            return;
        }
    }
}

}  // namespace zantrix
