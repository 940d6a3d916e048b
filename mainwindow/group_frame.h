// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

namespace zantrix {

// A captioned frame around the rows of one group of quantities: the caption on an etched border,
// and raised bevels around the label panels of each row.
class GroupFrame : public QWidget {
    Q_OBJECT

  public:
    GroupFrame(const QString& caption, QWidget* parent);

    QString Caption() const { return caption_; }
    // The caption's face: the frame's own, in italics. Only the caption is italic; the rows
    // inside keep the window's face.
    QFont CaptionFont() const;
    // A panel (in this frame's coordinates) to draw a bevel around.
    void AddBevel(const QRect& panel) { bevels_.push_back(panel); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString caption_;
    std::vector<QRect> bevels_;
};

}  // namespace zantrix
