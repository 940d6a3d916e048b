// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLine>
#include <QString>
#include <QWidget>
#include <vector>

namespace zantrix {

// The window's own surface under all its controls: the blue background, the white rule lines,
// and a line of plain text that commands can write at its top-left corner.
class FormSurface : public QWidget {
    Q_OBJECT

  public:
    explicit FormSurface(QWidget* parent = nullptr);

    void AddLine(const QLine& line) { lines_.push_back(line); }
    const std::vector<QLine>& Lines() const { return lines_; }

    // Writes text at the top-left corner, in the window's font and text colour; an empty text
    // clears it.
    void SetNotice(const QString& text);
    QString Notice() const { return notice_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<QLine> lines_;
    QString notice_;
};

}  // namespace zantrix
