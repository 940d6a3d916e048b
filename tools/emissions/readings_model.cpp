// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/emissions/readings_model.h"

#include <QFont>
#include <algorithm>
#include <numeric>

#include "emc/emission_rows.h"
#include "tools/shared/row_state_colour.h"
#include "tools/shared/widgets.h"

namespace zantrix {

namespace {

// The key a column sorts by: the figure itself, so that 9 MHz comes before 10 MHz; none for a
// reading without it, which stays last whichever way the column is sorted.
std::optional<double> SortKey(const EvaluatedReading& evaluated, std::size_t column) {
    // Columns 0, 1 and 8 are answered before the result is looked at, so a reading the chain could
    // not evaluate still sorts by its frequency, its level and, if it carried one, its detector.
    const std::optional<ReadingResult>& r = evaluated.result;
    switch (column) {
        case 0:
            return evaluated.reading.frequency;
        case 1:
            return evaluated.reading.level_dBuV;
        case 7:  // the verdict, worst first: fail, check, pass
            if (!r) {
                return std::nullopt;
            }
            return r->verdict == Verdict::Fail ? 0.0 : r->verdict == Verdict::Check ? 1.0 : 2.0;
        case 8:
            // The evaluated detector comes before the reading's own. The enum's value is the key,
            // so detectors sort in the order they are declared.
            if (r) {
                return static_cast<double>(r->detector);
            }
            if (evaluated.reading.detector) {
                return static_cast<double>(*evaluated.reading.detector);
            }
            return std::nullopt;
        default:
            break;
    }
    // Every other column is a figure of the result, so a reading without one has no key here and
    // goes last.
    if (!r) {
        return std::nullopt;
    }
    switch (column) {
        case 2:
            return r->field.correction.total;
        case 3:
            return r->field.field_dBuVm;
        case 4:
            return r->field.field_uVm;
        case 5:
            return r->limit.level_dBuVm;
        case 6:
            return r->margin_dB;
        case 9:
            return r->limit.distanceCorrection;
        // A column with no key leaves every key empty. The comparator then orders no pair, and the
        // stable sort keeps the rows as they were.
        default:
            return std::nullopt;
    }
}

}  // namespace

ReadingsModel::ReadingsModel(QObject* parent) : QAbstractTableModel(parent) {}

// The reset lets views drop their rows and selection; Order runs inside it because rowCount reads
// order_. The sort column and direction are kept, so a scan shown again comes back sorted as
// before.
void ReadingsModel::Show(const EmissionScan* scan, const NumberLocale& locale, Rows rows) {
    beginResetModel();
    scan_ = scan;
    locale_ = locale;
    shown_ = rows;
    Order();
    endResetModel();
}

// Builds every report row of one reading on each call, with nothing cached; data and TabSeparated
// call it only for the readings they write.
Report ReadingsModel::RowsAt(std::size_t reading) const {
    const EvaluatedReading& evaluated = scan_->readings[reading];
    return ReadingRows(evaluated, scan_->check, ScanName(evaluated.reading, scan_->scans), locale_);
}

// Rebuilds both maps: order_ in scan order (or the scan's suspect order), then sorted if a column
// was chosen, then rows_ as its inverse.
void ReadingsModel::Order() {
    if (!scan_) {
        order_.clear();
    } else if (shown_ == Rows::Suspects) {
        order_ = scan_->suspects;
    } else {
        order_.resize(scan_->readings.size());
        std::iota(order_.begin(), order_.end(), std::size_t{0});
    }
    const std::size_t count = order_.size();
    if (scan_ && sortColumn_) {
        const auto column = static_cast<std::size_t>(*sortColumn_);
        // Keys are indexed by reading, not by row, and each is computed once outside the
        // comparator; readings not shown keep an empty key that is never read.
        std::vector<std::optional<double>> keys(scan_->readings.size());
        for (const std::size_t i : order_) {
            keys[i] = SortKey(scan_->readings[i], column);
        }
        const bool ascending = sortOrder_ == Qt::AscendingOrder;
        // An empty key goes after any present one in either direction, and equal keys keep their
        // earlier order. Keys 10, none, 9 give 9, 10, none ascending and 10, 9, none descending.
        std::ranges::stable_sort(order_, [&keys, ascending](std::size_t a, std::size_t b) {
            if (!keys[a] || !keys[b]) {
                return keys[a].has_value() && !keys[b].has_value();
            }
            return ascending ? *keys[a] < *keys[b] : *keys[a] > *keys[b];
        });
    }
    // Every reading starts at -1, so RowOf gives -1 for a reading left out of the suspects.
    rows_.assign(scan_ ? scan_->readings.size() : 0, -1);
    for (std::size_t row = 0; row < count; ++row) {
        rows_[order_[row]] = static_cast<int>(row);
    }
}

// at() throws std::out_of_range for a row beyond the table instead of reading past the end.
std::size_t ReadingsModel::ReadingAt(int row) const {
    return order_.at(static_cast<std::size_t>(row));
}

int ReadingsModel::RowOf(std::size_t reading) const {
    return rows_.at(reading);
}

// The columns, and their titles, follow the quantity of the current limit; with no scan shown, the
// field's columns are used.
std::span<const ReportColumn> ReadingsModel::Columns() const {
    return ReadingColumns(scan_ ? scan_->check.Limit().quantity : LimitQuantity::Field);
}

QString ReadingsModel::Title(std::size_t column) const {
    return ToQString(ShownColumnTitle(Columns()[column]));
}

std::string ReadingsModel::TabSeparated() const {
    // Rows 0 to n-1 are rows of the view, so the text follows the order shown, not the scan's.
    std::vector<int> rows(order_.size());
    std::iota(rows.begin(), rows.end(), 0);
    return TabSeparated(rows);
}

std::string ReadingsModel::TabSeparated(const std::vector<int>& rows) const {
    // The title line is always written; with no scan it is the whole text.
    std::string text;
    for (std::size_t c = 0; c < Columns().size(); ++c) {
        text += (c > 0 ? "\t" : "") + ToUtf8(Title(c));
    }
    text += '\n';
    if (!scan_) {
        return text;
    }
    for (const int row : rows) {
        const Report cells = RowsAt(ReadingAt(row));
        for (std::size_t c = 0; c < Columns().size(); ++c) {
            text += (c > 0 ? "\t" : "") + cells[c].text;
        }
        text += '\n';
    }
    return text;
}

int ReadingsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int ReadingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Columns().size());
}

QVariant ReadingsModel::data(const QModelIndex& index, int role) const {
    // Rejects an index from an earlier, larger table before the row is turned into a reading.
    if (!scan_ || !index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto column = static_cast<std::size_t>(index.column());
    const std::string_view key = Columns()[column].key;
    const bool verdictColoured = key == "margin_dB" || key == "verdict";
    const EvaluatedReading& reading = scan_->readings[ReadingAt(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ForegroundRole:
        case Qt::ToolTipRole: {
            // The display text, the colour and the tooltip all read the same report rows.
            const Report rows = RowsAt(ReadingAt(index.row()));
            if (role == Qt::DisplayRole) {
                return ToQString(rows.at(column).text);
            }
            if (role == Qt::ToolTipRole) {
                // Every cell of a reading that was not evaluated explains why in its tooltip.
                return reading.result ? QVariant() : ToQString(reading.failure);
            }
            // The margin and the verdict in the verdict's colour: green, amber or red.
            const ReportRow& verdict = *FindRow(rows, "verdict");
            // Only the margin and verdict columns are coloured, and a verdict row in the Failed
            // state keeps the view's default colour.
            if (const std::optional<QColor> colour = StateColour(verdict.state);
                colour && verdictColoured && verdict.state != RowState::Failed) {
                return *colour;
            }
            return {};
        }
        case Qt::FontRole:
            if (key == "verdict" && !reading.result) {
                QFont italic;
                italic.setItalic(true);
                return italic;
            }
            return {};
        case Qt::TextAlignmentRole: {
            // A unit string with no characters marks a text column, which is left-aligned; figures
            // are right-aligned.
            const bool figure = *Columns()[column].unit != '\0';
            return QVariant::fromValue((figure ? Qt::AlignRight : Qt::AlignLeft) |
                                       Qt::AlignVCenter);
        }
        default:
            return {};
    }
}

QVariant ReadingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Rows are numbered from 1 by position on screen, not by their place in the scan.
        return section + 1;
    }
    if (static_cast<std::size_t>(section) >= Columns().size()) {
        return {};
    }
    return Title(static_cast<std::size_t>(section));
}

void ReadingsModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount()) {
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    sortColumn_ = column;
    sortOrder_ = order;
    // First records which reading each persistent index (selection, current cell) points at, while
    // order_ still holds the old order. The reorder must come after this, because ReadingAt reads
    // order_.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> readings;
    for (const QModelIndex& index : before) {
        readings.push_back(ReadingAt(index.row()));
    }
    Order();
    QModelIndexList after;
    // Each persistent index then moves to its reading's new row: a selection on row 0 holding
    // reading 5 moves to row 3 if reading 5 sorts there. The set of readings shown does not
    // change, so RowOf never gives -1 here.
    for (qsizetype i = 0; i < before.size(); ++i) {
        after.push_back(
            this->index(RowOf(readings[static_cast<std::size_t>(i)]), before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace zantrix
