// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChartView>
#include <functional>

namespace zantrix {

// The chart of the plot window; it reports where the mouse pointer is.
class PlotView : public QChartView {
    Q_OBJECT

  public:
    explicit PlotView(QChart* chart, QWidget* parent = nullptr);

    std::function<void(const QPointF& position)> onPointerMoved;
    std::function<void()> onPointerLeft;

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

}  // namespace zantrix
