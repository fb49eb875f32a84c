/*
 * Converts ThemeModel objects to rows of "themes" and back, and runs the statements on that table.
 * Colours are stored as ARGB integers, written through argb and read through colorOf. createTheme
 * writes every column of toValues, updateTheme a fixed part of them, and reorder only the
 * position. reorder is also the one operation here that does not await its statements.
 */
#include "services/database/themes_database.h"

#include "helpers/color_extensions.h"
#include "services/database/database.h"
#include "services/database/row_reading.h"

#include <qcoro/qcorofuture.h>

#include <stdexcept>

namespace brevola {

namespace {
const QString kTable = QStringLiteral("themes");
QVariant orNull(const std::optional<QString>& v) {
    return v ? QVariant(*v) : QVariant();
}
// Only the low 32 bits of the stored number count, so a signed and an unsigned form of a colour
// read alike: 4294901760 and -65536 both give 0xFFFF0000, opaque red.
template <class Row>
QColor colorOf(const Row& row, const QString& column) {
    const qint64 value = rows::integerOr(row, column);
    return ColorExtensions::fromArgb(quint32(quint64(value) & 0xFFFFFFFFu));
}
// An opaque colour has 255 in its top byte and exceeds the signed 32-bit range (0xFF000000 is
// 4278190080), hence the 64-bit type.
qint64 argb(const QColor& c) {
    return qint64(ColorExtensions::getValue(c));
}
}  // namespace

SqlValues ThemesDatabase::toValues(const ThemeModel& t) {
    return {{QStringLiteral("firestoreID"), t.firestoreID},
            {QStringLiteral("user"), orNull(t.user)},
            {QStringLiteral("name"), t.name},
            {QStringLiteral("primaryColor"), argb(t.primaryColor)},
            {QStringLiteral("fontColor"), argb(t.fontColor)},
            {QStringLiteral("background"), argb(t.background)},
            {QStringLiteral("opacity"), t.opacity},
            {QStringLiteral("themesOrder"), t.order},
            {QStringLiteral("fontFamily"), orNull(t.fontFamily)},
            {QStringLiteral("alternativeAppbar"), t.alternativeAppbar ? 1 : 0}};
}

namespace {
template <class Row>
ThemeModel readRecord(const Row& row) {
    ThemeModel t;
    t.id = rows::optionalInteger(row, QStringLiteral("id"));
    // The model is default-constructed first, and its firestoreID is replaced only when the row
    // holds one.
    if (auto key = rows::optionalText(row, QStringLiteral("firestoreID")))
        t.firestoreID = *key;
    t.user = rows::optionalText(row, QStringLiteral("user"));
    t.fontFamily = rows::optionalText(row, QStringLiteral("fontFamily"));
    t.name = rows::textOr(row, QStringLiteral("name"));
    t.primaryColor = colorOf(row, QStringLiteral("primaryColor"));
    t.fontColor = colorOf(row, QStringLiteral("fontColor"));
    t.background = colorOf(row, QStringLiteral("background"));
    t.opacity = rows::realOr(row, QStringLiteral("opacity"), 0.0);
    t.order = rows::integerOr(row, QStringLiteral("themesOrder"));
    // An empty optional is not equal to 1, so NULL reads as false, as does every number other than
    // 1.
    t.alternativeAppbar = rows::optionalInteger(row, QStringLiteral("alternativeAppbar")) == 1;
    return t;
}
ThemeModel readRecordView(const SqlRowView& row) {
    return readRecord(row);
}
}  // namespace

QCoro::Task<QList<ThemeModel>> ThemesDatabase::getThemes() {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    // The empty query sets no order, so the list is not sorted by themesOrder; the position is
    // available in each model's order field.
    const QString sql = SqlExecutor::queryStatement(kTable, SqlQuery());
    auto reading = db.rawQueryMapped<ThemeModel>(sql, SqlArgs(), &readRecordView,
                                                 rows::skippedRowPrinter(kTable));
    co_return co_await reading;
}

QCoro::Task<qint64> ThemesDatabase::createTheme(ThemeModel theme) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlValues values = toValues(theme);
    auto inserting = db.insert(kTable, values, ConflictAlgorithm::replace);
    co_return co_await inserting;
}

QCoro::Task<int> ThemesDatabase::updateTheme(ThemeModel theme) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    // firestoreID, user and themesOrder are left out on purpose of the statement's scope: an edit
    // keeps their stored values, including a position written by reorder.
    const SqlValues values{{QStringLiteral("name"), theme.name},
                           {QStringLiteral("primaryColor"), argb(theme.primaryColor)},
                           {QStringLiteral("fontColor"), argb(theme.fontColor)},
                           {QStringLiteral("background"), argb(theme.background)},
                           {QStringLiteral("opacity"), theme.opacity},
                           {QStringLiteral("fontFamily"), orNull(theme.fontFamily)},
                           {QStringLiteral("alternativeAppbar"), theme.alternativeAppbar ? 1 : 0}};
    // Without an id the argument is null and no row matches.
    const SqlArgs where{theme.id ? QVariant(*theme.id) : QVariant()};
    auto updating = db.update(kTable, values, QStringLiteral("id = ?"), where);
    co_return co_await updating;
}

QCoro::Task<void> ThemesDatabase::deleteItem(qint64 id) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlArgs where{id};
    auto removing = db.remove(kTable, QStringLiteral("id = ?"), where);
    // Awaited without a try block, so a failure reaches the caller, unlike in the guarded deletes
    // of the task tables.
    co_await removing;
}

QCoro::Task<void> ThemesDatabase::reorder(QList<ThemeModel> themes) {
    // Every id is checked before the first update is issued. There is no transaction to undo
    // earlier updates, so a missing id found halfway would leave the list partly renumbered.
    for (const ThemeModel& t : themes) {
        if (!t.id)
            throw std::invalid_argument("reorder: a theme has no row id");
    }
    auto opening = database();
    const SqlDatabase db = co_await opening;
    for (int i = 0; i < themes.size(); ++i) {
        // The update is handed over instead of awaited, and one failure does not stop the others.
        // For the ids 4, 8, 2, if the write for 8 fails, 4 still gets 0 and 2 gets 2, while 8
        // keeps its old number.
        rows::printIfFails(db.update(kTable, {{QStringLiteral("themesOrder"), i}},
                                     QStringLiteral("id = ?"), {*themes.at(i).id}),
                           QStringLiteral("reordering themes"));
    }
}

}  // namespace brevola
