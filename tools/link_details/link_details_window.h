// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>
#include "tools/shared/tool_window.h"

#include "core/link_details.h"
#include "core/link_view.h"

class QPushButton;
class QTableWidget;

namespace zantrix {

// The "Zantrix Link Details" window: a read-only table of the link figures that the nine fields
// do not show, and a button that copies them as tab-separated text. It follows the main window,
// which calls Follow after every change.
class LinkDetailsWindow : public ToolWindow {
    Q_OBJECT

  public:
    explicit LinkDetailsWindow(const LinkView& view, QWidget* parent = nullptr);

    void Follow(const LinkView& view);

    QTableWidget* Table() const { return table_; }
    const Report& Rows() const { return rows_; }
    // The button: the table on the clipboard.
    void CopyCommand();

  private:
    void Fill();

    LinkView view_;
    Report rows_;
    QTableWidget* table_ = nullptr;
    QPushButton* copy_ = nullptr;
};

}  // namespace zantrix
