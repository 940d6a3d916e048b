// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QUrl>
#include <memory>
#include <string>

#include "platform/help/chm_archive.h"

class QAction;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace zantrix {

class ChmBrowser;

// The help viewer's window: the topic in a text browser that loads links, style sheets and
// pictures from the same help file, Back and Forward, and beside it the table of contents and
// the keyword index of the file.
class HelpWindow : public QMainWindow {
  public:
    HelpWindow();
    ~HelpWindow() override;

    // Shows `topic` (an archive path such as "/topics/overview.htm") of `archive`. The window
    // keeps the archive open while it shows its topics; a different file replaces the contents,
    // the index and the history.
    void ShowTopic(std::shared_ptr<const ChmArchive> archive, const std::string& topic);

    QTextBrowser* Browser() const;
    QTreeWidget* Contents() const { return contents_; }
    QListWidget* Index() const { return index_; }
    QAction* BackAction() const { return back_; }
    QAction* ForwardAction() const { return forward_; }

    // The address under which the viewer shows an archive path.
    static QUrl TopicUrl(const std::string& archivePath);

  private:
    void LoadTables();
    void OpenLocal(const std::string& local);
    void SelectContentsEntry(const QUrl& url);

    std::shared_ptr<const ChmArchive> archive_;
    ChmBrowser* browser_;
    QTabWidget* tabs_;
    QTreeWidget* contents_;
    QListWidget* index_;
    QAction* back_;
    QAction* forward_;
    bool selecting_ = false;
};

}  // namespace zantrix
