// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/immunity/immunity_points_model.h"

#include <QFont>

#include "emc/immunity_rows.h"
#include "tools/shared/row_state_colour.h"

namespace zantrix {

namespace {

// The columns' titles: those of the command line's table.
QStringList Titles() {
    QStringList titles;
    for (const ImmunityColumn& column : ImmunityColumns()) {
        titles << QString::fromUtf8(column.label);
    }
    return titles;
}

// The verdict and failure columns hold words. They are left-aligned and coloured by state; all
// other columns are right-aligned.
bool TextColumn(std::size_t column) {
    const std::string_view key = ImmunityColumns()[column].key;
    return key == "verdict" || key == "failure";
}

}  // namespace

ImmunityPointsModel::ImmunityPointsModel(QObject* parent) : QAbstractTableModel(parent) {}

// The model is reset around the pointer swap, so views drop every row of the old plan before that
// plan can go. Rows are not stored here but built from the plan on request.
void ImmunityPointsModel::Show(const ImmunityPlan* plan, const NumberLocale& locale) {
    beginResetModel();
    plan_ = plan;
    locale_ = locale;
    endResetModel();
}

// A flat table: only the root index has children, one row per planned frequency.
int ImmunityPointsModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !plan_) {
        return 0;
    }
    return static_cast<int>(plan_->points.size());
}

int ImmunityPointsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ImmunityColumns().size());
}

QVariant ImmunityPointsModel::data(const QModelIndex& index, int role) const {
    // The row is checked against the plan's size, because the index may come from a view that has
    // not yet caught up with a reset.
    if (!plan_ || !index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto column = static_cast<std::size_t>(index.column());
    const bool verdict = std::string_view(ImmunityColumns()[column].key) == "verdict";
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ForegroundRole: {
            // Each display or colour request builds all the report rows of that one frequency and
            // takes the column's entry. Nothing is cached, so the cost grows with the cells shown,
            // not with the plan's size.
            const Report rows =
                ImmunityPointRows(plan_->points[static_cast<std::size_t>(index.row())], locale_);
            const ReportRow& row = rows.at(column);
            if (role == Qt::DisplayRole) {
                return QString::fromStdString(row.text);
            }
            // A colour is given only for text columns, and only when StateColour has one for the
            // row's state. Otherwise an empty variant leaves the view's own colour.
            if (const std::optional<QColor> colour =
                    TextColumn(column) ? StateColour(row.state) : std::nullopt) {
                return *colour;
            }
            return {};
        }
        case Qt::FontRole:
            if (verdict) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue((TextColumn(column) ? Qt::AlignLeft : Qt::AlignRight) |
                                       Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant ImmunityPointsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Vertical headers number the frequencies from 1.
        return section + 1;
    }
    // The titles are built once, on the first header request, and are then shared by every later
    // call and every model.
    static const QStringList titles = Titles();
    return section < titles.size() ? titles[section] : QVariant();
}

}  // namespace zantrix
