// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>

#include "emc/immunity_plan.h"
#include "numeric/number_locale.h"

namespace zantrix {

// The immunity planner's list of test frequencies: a thin model over the report rows of each
// frequency (ImmunityPointRows), in the columns of the command line's table, each cell the row's
// text and the verdict in the colour of its state. A plan of millions of frequencies costs only
// the rows that are shown.
class ImmunityPointsModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit ImmunityPointsModel(QObject* parent = nullptr);

    // Shows the plan's frequencies, written in `locale`; none for no plan. The plan must outlive
    // its showing.
    void Show(const ImmunityPlan* plan, const NumberLocale& locale);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const ImmunityPlan* plan_ = nullptr;
    NumberLocale locale_;
};

}  // namespace zantrix
