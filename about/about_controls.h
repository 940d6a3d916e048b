// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include <functional>

namespace zantrix {

// The pointer of the window's links: a two-colour hand of 32 x 32 pixels whose hot spot is the
// fingertip, 5 pixels from the left edge on the top row.
QCursor HandCursor();

// A label that acts as a link: its action runs when the left button is pressed and released on
// it. It takes no keyboard focus.
class LinkLabel : public QLabel {
  public:
    LinkLabel(const QString& caption, QWidget* parent);
    void SetAction(std::function<void()> action) { action_ = std::move(action); }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::function<void()> action_;
    bool pressed_ = false;
};

// A command button with a tag text. Its caption keeps its exact text and is drawn wrapped onto
// as many lines as the button's width needs, as the narrow buttons of the layout require.
class CaptionButton : public QPushButton {
  public:
    CaptionButton(const QString& caption, QWidget* parent);
    const QString& Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString tag_;
};

}  // namespace zantrix
