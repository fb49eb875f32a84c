#pragma once

#include "models/theme_model.h"
#include "platform/database/sql_row.h"
#include "platform/database/sql_types.h"

#include <qcoro/qcorotask.h>
#include <QList>

namespace brevola {

// The only reader and writer of the table "themes".
class ThemesDatabase {
public:
    static QCoro::Task<QList<ThemeModel>> getThemes();
    static QCoro::Task<qint64> createTheme(ThemeModel theme);
    // Writes name, the three colours, opacity, fontFamily and alternativeAppbar.
    static QCoro::Task<int> updateTheme(ThemeModel theme);
    static QCoro::Task<void> deleteItem(qint64 id);
    // Starts one update per theme without a transaction and returns once they are issued;
    // a failure is printed.
    static QCoro::Task<void> reorder(QList<ThemeModel> themes);

    static SqlValues toValues(const ThemeModel& theme);
};

}  // namespace brevola
