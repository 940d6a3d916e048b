// SPDX-License-Identifier: GPL-3.0-or-later
// What a chart shows, read back from the items Qt Charts drew in its scene rather than from the
// objects that asked for them.
#pragma once

#include <QChart>
#include <QGraphicsItemGroup>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <algorithm>
#include <string>
#include <vector>

namespace zantrix {

// A label of an axis as drawn: its text and the scene position of its centre along the axis.
struct DrawnLabel {
    QString text;
    double at = 0.0;
};

// The tick labels drawn beside the plot area of `chart` below it (Qt::Horizontal) or left of it
// (Qt::Vertical), in order along the axis. Axis titles are single items of their axis; tick
// labels sit in a group of their own.
inline std::vector<DrawnLabel> DrawnAxisLabels(const QChart& chart, Qt::Orientation orientation) {
    const QRectF plot = chart.mapRectToScene(chart.plotArea());
    std::vector<DrawnLabel> labels;
    for (QGraphicsItem* item : chart.scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text == nullptr || !text->isVisible() || text->toPlainText().isEmpty() ||
            dynamic_cast<QGraphicsItemGroup*>(text->parentItem()) == nullptr) {
            continue;
        }
        const QRectF box = text->sceneBoundingRect();
        if (orientation == Qt::Horizontal && box.top() >= plot.bottom() - 1.0 &&
            box.center().x() >= plot.left() - 1.0 && box.center().x() <= plot.right() + 1.0) {
            labels.push_back({text->toPlainText(), box.center().x()});
        } else if (orientation == Qt::Vertical && box.right() <= plot.left() + 1.0 &&
                   box.center().y() >= plot.top() - 1.0 &&
                   box.center().y() <= plot.bottom() + 1.0) {
            labels.push_back({text->toPlainText(), box.center().y()});
        }
    }
    // Left to right; bottom to top.
    std::ranges::sort(labels, [orientation](const DrawnLabel& a, const DrawnLabel& b) {
        return orientation == Qt::Horizontal ? a.at < b.at : a.at > b.at;
    });
    return labels;
}

// The texts of `labels` in order, separated by spaces: "2000 3000 5000".
inline std::string Texts(const std::vector<DrawnLabel>& labels) {
    QStringList texts;
    for (const DrawnLabel& label : labels) {
        texts.append(label.text);
    }
    return texts.join(QLatin1Char(' ')).toStdString();
}

}  // namespace zantrix
