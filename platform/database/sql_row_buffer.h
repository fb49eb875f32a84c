#pragma once

#include <QtGlobal>

#include <string>
#include <vector>

struct sqlite3_stmt;

namespace brevola {

// Rows copied out of a running statement as plain values and bytes, so that they can be read
// off the database's worker while it steps on. Texts stay UTF-8 until a reader asks.
struct SqlRowBuffer {
    struct Cell {
        signed char type = 0;  // a SqlRowView::Type
        qint64 integer = 0;
        double real = 0;
        quint32 offset = 0;  // the value's text form in bytes (texts, blobs and reals)
        quint32 size = 0;
    };

    int columnCount = 0;
    int rowCount = 0;
    std::vector<Cell> cells;  // rowCount * columnCount
    std::string bytes;

    // Appends the statement's current row.
    void append(sqlite3_stmt* stmt);
    const Cell& cell(int row, int column) const {
        return cells[std::size_t(row) * std::size_t(columnCount) + std::size_t(column)];
    }
};

}  // namespace brevola
