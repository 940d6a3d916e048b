// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/report_row.h"
#include "emc/emission_scan.h"
#include "numeric/number_locale.h"

namespace zantrix {

// The emissions window's table of readings: a thin model over the scan's evaluated readings, in
// the columns of the command line's table, each cell the text of the reading's report row, the
// margin and verdict in the colour of the verdict. Only the rows on screen are written, so a scan
// of 10^5 readings costs the rows that are shown. A click on a column's title sorts by it (the
// figure, not its text); the order is the model's, the readings stay as the scan holds them.
class ReadingsModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit ReadingsModel(QObject* parent = nullptr);

    // Shows the scan's readings, written in `locale`, in the order last sorted by: every one, or
    // only the suspects of its peak search (worst first until sorted otherwise). The scan must
    // outlive its showing.
    enum class Rows { All, Suspects };
    void Show(const EmissionScan* scan, const NumberLocale& locale, Rows rows = Rows::All);

    // The position in the scan of the reading in `row`, and back (-1 for a reading not shown).
    std::size_t ReadingAt(int row) const;
    int RowOf(std::size_t reading) const;

    // The table as a spreadsheet pastes it: the columns' titles, then a line a reading in the
    // order shown, its cells the texts of the table, tab-separated; every row, or those given.
    std::string TabSeparated() const;
    std::string TabSeparated(const std::vector<int>& rows) const;

    // The column's title with its unit: "Field (dBµV/m)", or against a conducted limit
    // "Voltage (dBµV)".
    QString Title(std::size_t column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

  private:
    std::span<const ReportColumn> Columns() const;
    void Order();

    zantrix::Report RowsAt(std::size_t reading) const;

    const EmissionScan* scan_ = nullptr;
    NumberLocale locale_;
    Rows shown_ = Rows::All;
    std::vector<std::size_t> order_;  // row → reading
    std::vector<int> rows_;           // reading → row
    std::optional<int> sortColumn_;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace zantrix
