#include "services/synchronization/back_up_from_firestore.h"

#include "base/async/shared_future.h"
#include "models/categories_model.h"
#include "models/events_model.h"
#include "models/list_item_model.h"
#include "models/list_model.h"
#include "models/note_model.h"
#include "models/task_model.h"
#include "models/task_step_model.h"
#include "models/theme_model.h"
#include "services/database/categories_database.h"
#include "services/database/events_database.h"
#include "services/database/list_database.h"
#include "services/database/list_item_database.h"
#include "services/database/note_database.h"
#include "services/database/step_database.h"
#include "services/database/task_database.h"
#include "services/database/themes_database.h"
#include "services/debug_console.h"
#include "services/synchronization/sync_values.h"

#include <qcoro/qcorofuture.h>
#include <QSet>

#include <optional>

namespace brevola {

using cloud::DocumentSnapshot;
using cloud::FirestoreValue;

namespace {

QVariant recordValue(const FirestoreValue& value) {
    using Type = FirestoreValue::Type;
    switch (value.type()) {
        case Type::boolean:
            return value.toBool();
        case Type::integer:
            return qint64(value.toInteger());
        case Type::doubleValue:
            return value.toDouble();
        case Type::timestamp:
            return QVariant::fromValue(value.toTimestamp().toDateTime());
        case Type::string:
            return value.toString();
        case Type::bytes:
            return value.toBytes();
        case Type::array: {
            QVariantList items;
            for (const FirestoreValue& item : value.toArray()) items.append(recordValue(item));
            return items;
        }
        case Type::map: {
            QVariantMap map;
            const cloud::FirestoreMap fields = value.toMap();
            for (auto it = fields.cbegin(); it != fields.cend(); ++it)
                map.insert(it.key(), recordValue(it.value()));
            return map;
        }
        default:
            return QVariant();
    }
}

// Runs one record's import; a malformed record is logged and skipped.
template <typename F>
QCoro::Task<bool> skipBad(QString kind, F step) {
    try {
        auto running = step();
        co_await running;
        co_return true;
    } catch (const std::exception& error) {
        debugPrint(QStringLiteral("[backup] skipped a malformed ") + kind + QStringLiteral(": ") +
                   QString::fromUtf8(error.what()));
        co_return false;
    }
}

QCoro::Task<QSet<QString>> localKeys(SqlExecutor db, QString table, QString keyColumn) {
    auto reading =
        db.rawQuery(QStringLiteral("SELECT ") + keyColumn + QStringLiteral(" AS k FROM ") + table);
    const SqlRows rows = co_await reading;
    QSet<QString> keys;
    for (const SqlRow& row : rows) keys.insert(row.value(QStringLiteral("k")).toString());
    co_return keys;
}

QCoro::Task<QList<DocumentSnapshot>> readAll(SyncContext ctx, QString collection) {
    auto running = ctx.cloud().runQuery(cloud::Query(collection));
    auto limited = async::withTimeout(std::move(running), ctx.cloudLimit);
    co_return co_await std::move(limited);
}

QCoro::Task<qint64> insertRow(SqlExecutor db, QString table, SqlValues values) {
    auto inserting = db.insert(table, values);
    co_return co_await inserting;
}

// A top-level record kind of the older layout without children.
enum class Kind { category, note, event, theme };

SqlValues valuesOf(Kind kind, const QVariantMap& map) {
    switch (kind) {
        case Kind::category:
            return CategoriesDatabase::toValues(CategoriesModel::fromFirestore(map));
        case Kind::note: {
            NoteModel note = NoteModel::fromFirestore(map);
            if (note.delta)
                note.delta = withBareImageNames(*note.delta);  // images stay in their folder
            return NoteDatabase::toValues(note);
        }
        case Kind::event:
            return EventsDatabase::toValues(EventsModel::fromFirestore(map));
        case Kind::theme:
            return ThemesDatabase::toValues(ThemeModel::fromFirestore(map));
    }
    return {};
}

QCoro::Task<void> importPlain(SqlExecutor db, QVariantMap map, Kind kind, QString table) {
    auto inserting = insertRow(db, table, valuesOf(kind, map));
    co_await inserting;
}

QCoro::Task<void> loadPlain(SyncContext ctx, QString collection, QString table, QString keyColumn,
                            Kind kind, QString kindName) {
    auto readingKeys = localKeys(ctx.db, table, keyColumn);
    const QSet<QString> known = co_await readingKeys;
    auto reading = readAll(ctx, collection);
    const QList<DocumentSnapshot> docs = co_await reading;
    for (const DocumentSnapshot& doc : docs) {
        if (known.contains(doc.id()))
            continue;
        const QVariantMap map = BackUpFromFirestore::recordMap(doc);
        auto importing = skipBad(kindName, [db = ctx.db, map, kind, table] {
            return importPlain(db, map, kind, table);
        });
        co_await importing;
    }
}

QCoro::Task<void> importTask(SqlExecutor db, QVariantMap map, QList<DocumentSnapshot> steps) {
    auto inserting = insertRow(db, QStringLiteral("tasks"),
                               TaskDatabase::toValues(TaskModel::fromFirestore(map)));
    const qint64 taskId = co_await inserting;
    for (const DocumentSnapshot& doc : steps) {
        const QVariantMap stepMap = BackUpFromFirestore::recordMap(doc);
        auto importing = skipBad(QStringLiteral("step"), [db, stepMap, taskId] {
            return insertRow(db, QStringLiteral("steps"),
                             StepDatabase::toValues(TaskStepModel::fromFirestore(stepMap), taskId));
        });
        co_await importing;
    }
}

QCoro::Task<void> importList(SqlExecutor db, QVariantMap map, QList<DocumentSnapshot> items) {
    auto inserting = insertRow(db, QStringLiteral("lists"),
                               ListDatabase::toValues(ListModel::fromFirestore(map)));
    const qint64 listId = co_await inserting;
    for (const DocumentSnapshot& doc : items) {
        const QVariantMap itemMap = BackUpFromFirestore::recordMap(doc);
        auto importing = skipBad(QStringLiteral("list item"), [db, itemMap, listId] {
            return insertRow(
                db, QStringLiteral("listItems"),
                ListItemDatabase::toValues(ListItemModel::fromFirestore(itemMap), listId));
        });
        co_await importing;
    }
}

// Tasks with their steps ("lists") or lists with their items ("tasks"): the children of all
// new parents are read first, then each parent is stored with its children.
QCoro::Task<void> loadWithChildren(SyncContext ctx, bool tasks) {
    const QString table = tasks ? QStringLiteral("tasks") : QStringLiteral("lists");
    const QString collection =
        tasks ? QStringLiteral("tasks/") + ctx.uid + QStringLiteral("/allTasks")
              : QStringLiteral("lists/") + ctx.uid + QStringLiteral("/allLists");
    const QString children = tasks ? QStringLiteral("/lists") : QStringLiteral("/tasks");
    auto readingKeys = localKeys(ctx.db, table, QStringLiteral("firestoreID"));
    const QSet<QString> known = co_await readingKeys;
    auto reading = readAll(ctx, collection);
    const QList<DocumentSnapshot> docs = co_await reading;
    QList<DocumentSnapshot> fresh;
    for (const DocumentSnapshot& doc : docs) {
        if (!known.contains(doc.id()))
            fresh.append(doc);
    }
    QList<QList<DocumentSnapshot>> kids;
    for (const DocumentSnapshot& doc : fresh) {
        auto readingKids = readAll(ctx, doc.path + children);
        kids.append(co_await readingKids);
    }
    for (qsizetype i = 0; i < fresh.size(); ++i) {
        const QVariantMap map = BackUpFromFirestore::recordMap(fresh.at(i));
        const QList<DocumentSnapshot> mine = kids.at(i);
        if (tasks) {
            auto importing = skipBad(QStringLiteral("task"), [db = ctx.db, map, mine] {
                return importTask(db, map, mine);
            });
            co_await importing;
        } else {
            auto importing = skipBad(QStringLiteral("list"), [db = ctx.db, map, mine] {
                return importList(db, map, mine);
            });
            co_await importing;
        }
    }
}

QCoro::Task<void> runImport(SyncContext ctx) {
    const QString uid = ctx.uid;
    // The six loaders one after another: they share one database worker anyway, and a
    // failure of one read fails the import as a whole (the first sync then runs again).
    auto categories =
        loadPlain(ctx, QStringLiteral("categories/") + uid + QStringLiteral("/allCategories"),
                  QStringLiteral("categories"), QStringLiteral("categoryID"), Kind::category,
                  QStringLiteral("category"));
    co_await categories;
    auto tasks = loadWithChildren(ctx, true);
    co_await tasks;
    auto lists = loadWithChildren(ctx, false);
    co_await lists;
    auto notes = loadPlain(ctx, QStringLiteral("notes/") + uid + QStringLiteral("/allNotes"),
                           QStringLiteral("notes"), QStringLiteral("firestoreID"), Kind::note,
                           QStringLiteral("note"));
    co_await notes;
    auto events = loadPlain(ctx, QStringLiteral("events/") + uid + QStringLiteral("/allEvents"),
                            QStringLiteral("events"), QStringLiteral("firestoreID"), Kind::event,
                            QStringLiteral("event"));
    co_await events;
    auto themes = loadPlain(ctx, QStringLiteral("themes/") + uid + QStringLiteral("/allThemes"),
                            QStringLiteral("themes"), QStringLiteral("firestoreID"), Kind::theme,
                            QStringLiteral("theme"));
    co_await themes;
}

struct ImportFlight {
    std::optional<SyncContext> next;
    async::SharedFuture<bool> flight{[] {
        return run();
    }};

    static ImportFlight& instance() {
        static ImportFlight one;
        return one;
    }
    static QCoro::Task<bool> run() {
        ImportFlight& self = instance();
        const SyncContext ctx = *self.next;
        try {
            auto importing = runImport(ctx);
            co_await importing;
        } catch (...) {
            self.flight.reset();
            throw;
        }
        self.flight.reset();  // the next caller starts a new run
        co_return true;
    }
};

}  // namespace

QVariantMap BackUpFromFirestore::recordMap(const DocumentSnapshot& doc) {
    QVariantMap map;
    map.insert(QStringLiteral("id"), doc.id());
    for (auto it = doc.data.cbegin(); it != doc.data.cend(); ++it)
        map.insert(it.key(), recordValue(it.value()));
    map.insert(QStringLiteral("id"), doc.id());
    return map;
}

QCoro::Task<void> BackUpFromFirestore::importLegacy(SyncContext ctx,
                                                    std::chrono::milliseconds limit) {
    ImportFlight& flight = ImportFlight::instance();
    if (!flight.flight.isRunning())
        flight.next = ctx;
    auto getting = flight.flight.get();
    auto limited = async::withTimeout(std::move(getting), limit);
    co_await std::move(limited);
}

}  // namespace brevola
