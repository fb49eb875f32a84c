/*
 * Copies an account's cloud collections of the older layout into the local database, resuming
 * where an earlier run stopped. A shared flight starts the import, which launches a loader for
 * each collection not yet noted as finished in the preferences. A loader reads the local keys,
 * then the cloud documents, and turns the unknown ones into maps, models and finally row values.
 * Errors are held at two levels: a bad record is logged and passed over, while a failed loader
 * stays unmarked and its error is rethrown once the others have ended.
 */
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
#include "services/preferences/preference_keys.h"
#include "services/shared_preferences_service.h"
#include "services/synchronization/sync_values.h"

#include <qcoro/qcorofuture.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <optional>
#include <vector>

namespace brevola {

using cloud::DocumentSnapshot;
using cloud::FirestoreValue;

namespace {

// Converts by the value's stored type and recurses into arrays and maps, so nesting is kept: a map
// {a: [1, true]} becomes a QVariantMap whose "a" is a QVariantList holding a qint64 and a bool.
// The model readers rely on these variant types.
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
        // Null and types without a case above become an invalid QVariant; the field keeps its name
        // in the map but carries no value.
        default:
            return QVariant();
    }
}

// Runs one record's import; a malformed record is logged and skipped.
template <typename F>
QCoro::Task<bool> skipBad(QString kind, F step) {
    // Both the call and the await stand inside the try, so an exception from either ends here and
    // the caller's loop goes on with the next record. Something thrown that does not derive from
    // std::exception still passes through. The closures given as step are plain functions that
    // hand their captures to a coroutine by value, so that coroutine does not depend on the
    // closure.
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

// Collects the keys already stored in a table, for the loaders to compare with document ids. An
// empty table gives an empty set, so every document counts as new.
QCoro::Task<QSet<QString>> localKeys(SqlExecutor db, QString table, QString keyColumn) {
    // Table and column names cannot be bound as SQL arguments, so they are joined into the text;
    // the callers here pass fixed names. The alias k lets one reader serve tables whose key
    // columns differ.
    auto reading =
        db.rawQuery(QStringLiteral("SELECT ") + keyColumn + QStringLiteral(" AS k FROM ") + table);
    const SqlRows rows = co_await reading;
    QSet<QString> keys;
    for (const SqlRow& row : rows) keys.insert(row.value(QStringLiteral("k")).toString());
    co_return keys;
}

// Runs one query under the context's cloud limit. This limit applies to each query separately and
// is distinct from the limit on the whole wait in importLegacy.
QCoro::Task<QList<DocumentSnapshot>> readAll(SyncContext ctx, cloud::Query query) {
    auto running = ctx.cloud().runQuery(std::move(query));
    auto limited = async::withTimeout(std::move(running), ctx.cloudLimit);
    co_return co_await std::move(limited);
}

QCoro::Task<qint64> insertRow(SqlExecutor db, QString table, SqlValues values) {
    auto inserting = db.insert(table, values);
    co_return co_await inserting;
}

// A top-level record kind of the older layout without children.
enum class Kind { category, note, event, theme };

// Goes through the model of the kind, so field names and defaults are settled by its fromFirestore
// and column names by its toValues. A malformed map throws from here into importPlain, and from
// there to skipBad.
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

// Imports one childless collection, a record at a time. Each row is inserted on its own, so a run
// cut short keeps the rows stored so far, and the next run finds their keys in the table and
// passes them over.
QCoro::Task<void> loadPlain(SyncContext ctx, QString collection, QString table, QString keyColumn,
                            Kind kind, QString kindName) {
    auto readingKeys = localKeys(ctx.db, table, keyColumn);
    const QSet<QString> known = co_await readingKeys;
    auto reading = readAll(ctx, cloud::Query(collection));
    const QList<DocumentSnapshot> docs = co_await reading;
    for (const DocumentSnapshot& doc : docs) {
        // The document id is the local key. With local keys {a, b} and documents a, b, c, just c
        // is imported; rows already here are not overwritten by their cloud copy.
        if (known.contains(doc.id()))
            continue;
        const QVariantMap map = BackUpFromFirestore::recordMap(doc);
        auto importing = skipBad(kindName, [db = ctx.db, map, kind, table] {
            return importPlain(db, map, kind, table);
        });
        co_await importing;
    }
}

// A parent of the older layout (a task or a list) with its children, stored together in one
// transaction: an interrupted import never leaves a parent whose children are missing (its
// key would make the next run skip it).
struct Family {
    // Chooses the pair of kinds throughout storeFamily: true for a task with steps, false for a
    // list with items. The maps in parent and children must match it.
    bool tasks = true;
    QVariantMap parent;
    QList<QVariantMap> children;
};

QCoro::Task<void> storeFamily(SqlDatabase db, Family family) {
    // The parent is converted before the transaction begins, so a malformed one throws to skipBad
    // without a transaction having been opened, and its children are not stored either.
    const SqlValues parentValues =
        family.tasks ? TaskDatabase::toValues(TaskModel::fromFirestore(family.parent))
                     : ListDatabase::toValues(ListModel::fromFirestore(family.parent));
    // Children are read first, so that a malformed one is skipped before anything is stored.
    QList<std::function<SqlValues(qint64)>> children;
    for (const QVariantMap& map : family.children) {
        try {
            if (family.tasks) {
                const TaskStepModel step = TaskStepModel::fromFirestore(map);
                // A child row needs the local id of its parent, which exists only after the
                // parent's insert. The parsed model is therefore kept by copy in a function that
                // builds the row once that id is known.
                children.append([step](qint64 id) { return StepDatabase::toValues(step, id); });
            } else {
                const ListItemModel item = ListItemModel::fromFirestore(map);
                children.append([item](qint64 id) { return ListItemDatabase::toValues(item, id); });
            }
        } catch (const std::exception& error) {
            debugPrint(QStringLiteral("[backup] skipped a malformed ") +
                       (family.tasks ? QStringLiteral("step") : QStringLiteral("list item")) +
                       QStringLiteral(": ") + QString::fromUtf8(error.what()));
        }
    }
    auto beginning = db.beginTransaction();
    const SqlTransaction txn = co_await beginning;
    auto inserting =
        txn.insert(family.tasks ? QStringLiteral("tasks") : QStringLiteral("lists"), parentValues);
    // The new row's id links the children to their parent; the cloud ids play no part in that
    // link.
    const qint64 parentId = co_await inserting;
    // A parent without usable children skips the batch and is committed alone.
    if (!children.isEmpty()) {
        SqlBatch batch = txn.batch();
        const QString table = family.tasks ? QStringLiteral("steps") : QStringLiteral("listItems");
        for (const auto& values : children) batch.insert(table, values(parentId));
        auto writing = batch.commit(true);
        co_await writing;
    }
    auto committing = txn.commit();
    co_await committing;
}

// Tasks with their steps ("lists") or lists with their items ("tasks"): the parents, then
// the children of all parents in one query, then each new parent with its children.
QCoro::Task<void> loadWithChildren(SyncContext ctx, bool tasks) {
    const QString table = tasks ? QStringLiteral("tasks") : QStringLiteral("lists");
    const QString root = (tasks ? QStringLiteral("tasks/") : QStringLiteral("lists/")) + ctx.uid;
    const QString collection =
        root + (tasks ? QStringLiteral("/allTasks") : QStringLiteral("/allLists"));
    const QString children = tasks ? QStringLiteral("/lists") : QStringLiteral("/tasks");
    // Parents are matched by firestoreID in both tables. Children are not compared with local
    // keys: they arrive only along with a parent that is new here.
    auto readingKeys = localKeys(ctx.db, table, QStringLiteral("firestoreID"));
    const QSet<QString> known = co_await readingKeys;
    auto reading = readAll(ctx, cloud::Query(collection));
    const QList<DocumentSnapshot> docs = co_await reading;
    QList<DocumentSnapshot> fresh;
    for (const DocumentSnapshot& doc : docs) {
        if (!known.contains(doc.id()))
            fresh.append(doc);
    }
    // Without a new parent no child could be stored, so the query for children, which covers the
    // whole account, is spared.
    if (fresh.isEmpty())
        co_return;
    auto readingKids = readAll(ctx, cloud::Query(root + children).allDescendants());
    const QList<DocumentSnapshot> kids = co_await readingKids;
    QHash<QString, QList<QVariantMap>> byParent;  // parent path → children
    // Dropping the last two path segments gives the parent's path: "tasks/u1/allTasks/t1/lists/s1"
    // becomes "tasks/u1/allTasks/t1", the form that doc.path has. Children of parents already
    // stored are grouped too but not looked up later.
    for (const DocumentSnapshot& kid : kids)
        byParent[kid.path.section(QLatin1Char('/'), 0, -3)].append(
            BackUpFromFirestore::recordMap(kid));
    for (const DocumentSnapshot& doc : fresh) {
        // A parent with no entry in byParent gets an empty list of children.
        Family family{tasks, BackUpFromFirestore::recordMap(doc), byParent.value(doc.path)};
        auto importing = skipBad(tasks ? QStringLiteral("task") : QStringLiteral("list"),
                                 [db = ctx.db, family] { return storeFamily(db, family); });
        co_await importing;
    }
}

// The six collections of the older layout, each with its loader.
enum class Loader { categories, tasks, lists, notes, events, themes };
// The names are what markFinished writes to the preferences, so renaming one makes a finished
// collection load again. The order here is also the order in which runImport awaits the loaders
// and picks the failure to report.
const QList<std::pair<Loader, QString>>& loaders() {
    static const QList<std::pair<Loader, QString>> all = {
        {Loader::categories, QStringLiteral("categories")},
        {Loader::tasks, QStringLiteral("tasks")},
        {Loader::lists, QStringLiteral("lists")},
        {Loader::notes, QStringLiteral("notes")},
        {Loader::events, QStringLiteral("events")},
        {Loader::themes, QStringLiteral("themes")}};
    return all;
}

// A collection without children: where it stands (<root>/<uid>/<all>), its table and key.
struct PlainCollection {
    QString root, all, table, keyColumn;
    Kind kind;
    QString kindName;
};

// Must not be asked about tasks or lists: they would fall into the default branch and be described
// as themes. load sends them to loadWithChildren first.
PlainCollection plainCollection(Loader loader) {
    switch (loader) {
        case Loader::categories:
            return {QStringLiteral("categories"),
                    QStringLiteral("allCategories"),
                    QStringLiteral("categories"),
                    QStringLiteral("categoryID"),
                    Kind::category,
                    QStringLiteral("category")};
        case Loader::notes:
            return {QStringLiteral("notes"),
                    QStringLiteral("allNotes"),
                    QStringLiteral("notes"),
                    QStringLiteral("firestoreID"),
                    Kind::note,
                    QStringLiteral("note")};
        case Loader::events:
            return {QStringLiteral("events"),
                    QStringLiteral("allEvents"),
                    QStringLiteral("events"),
                    QStringLiteral("firestoreID"),
                    Kind::event,
                    QStringLiteral("event")};
        default:
            return {QStringLiteral("themes"),
                    QStringLiteral("allThemes"),
                    QStringLiteral("themes"),
                    QStringLiteral("firestoreID"),
                    Kind::theme,
                    QStringLiteral("theme")};
    }
}

QCoro::Task<void> load(SyncContext ctx, Loader loader) {
    if (loader == Loader::tasks || loader == Loader::lists) {
        auto loading = loadWithChildren(ctx, loader == Loader::tasks);
        co_await loading;
        co_return;
    }
    const PlainCollection c = plainCollection(loader);
    auto loading = loadPlain(ctx, c.root + QLatin1Char('/') + ctx.uid + QLatin1Char('/') + c.all,
                             c.table, c.keyColumn, c.kind, c.kindName);
    co_await loading;
}

// Reads the saved JSON array of loader names. A missing preference, text that does not parse and
// an empty array all give an empty list, so all loaders run; the key checks then keep stored
// records from being inserted again.
QStringList finishedLoaders(const SharedPreferencesService& prefs, const QString& uid) {
    const std::optional<QString> saved = prefs.getString(prefkeys::syncLegacyImport(uid));
    QStringList names;
    if (!saved)
        return names;
    for (const QJsonValue& v : QJsonDocument::fromJson(saved->toUtf8()).array()) {
        if (v.isString())
            names.append(v.toString());
    }
    return names;
}

QCoro::Task<void> markFinished(SyncContext ctx, QString name) {
    // The list is read afresh instead of reusing the one from the start of the run, because other
    // loaders may have added their names meanwhile. Nothing is awaited between this read and the
    // call that stores the longer list: ["notes"] becomes ["notes","themes"].
    QStringList names = finishedLoaders(*ctx.prefs, ctx.uid);
    if (!names.contains(name))
        names.append(name);
    auto storing = ctx.prefs->setString(
        prefkeys::syncLegacyImport(ctx.uid),
        QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(names)).toJson(QJsonDocument::Compact)));
    co_await storing;
}

// One loader to its end; its failure is given back rather than thrown, so that the others
// are still awaited.
struct Settled {
    std::exception_ptr failure;
};
// The mark follows the load, so a loader that throws stays unmarked and is taken up again by the
// next run. A failure to store the mark is reported in the same way.
QCoro::Task<Settled> settle(SyncContext ctx, Loader loader, QString name) {
    Settled settled;
    try {
        auto loading = load(ctx, loader);
        co_await loading;
        auto marking = markFinished(ctx, name);
        co_await marking;
    } catch (...) {
        settled.failure = std::current_exception();
    }
    co_return settled;
}

QCoro::Task<void> runImport(SyncContext ctx) {
    // The loaders not finished by an earlier run, all at once; each marks itself finished.
    const QStringList finished = finishedLoaders(*ctx.prefs, ctx.uid);
    // A QCoro task starts when it is created, so filling this vector sets the loaders going side
    // by side. The vector keeps the tasks until each has been awaited.
    std::vector<QCoro::Task<Settled>> running;
    for (const auto& [loader, name] : loaders()) {
        if (!finished.contains(name))
            running.push_back(settle(ctx, loader, name));
    }
    std::exception_ptr first;
    for (QCoro::Task<Settled>& task : running) {
        const Settled settled = co_await task;
        // Keeps the first failure in loader order, not in time. If tasks and events both fail, the
        // error of tasks is rethrown below and that of events is dropped.
        if (settled.failure && !first)
            first = settled.failure;
    }
    if (first)
        std::rethrow_exception(first);
}

struct ImportFlight {
    // Hands the context to run(), which the shared flight calls without arguments. It must be set
    // before the flight is started.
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
        // Copied, so that the run keeps its own context when next is replaced for a later one.
        const SyncContext ctx = *self.next;
        try {
            auto importing = runImport(ctx);
            co_await importing;
        } catch (...) {
            // Reset on failure too; otherwise later callers would be given this failed run instead
            // of a new attempt.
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
    // Set again after the fields, so that a document with its own "id" field still yields the
    // document id, which the key comparison of the loaders depends on.
    map.insert(QStringLiteral("id"), doc.id());
    return map;
}

QCoro::Task<void> BackUpFromFirestore::importLegacy(SyncContext ctx,
                                                    std::chrono::milliseconds limit) {
    ImportFlight& flight = ImportFlight::instance();
    // The context is replaced only between runs. A caller who joins a running import waits for
    // that one, and its own context is not used.
    if (!flight.flight.isRunning())
        flight.next = ctx;
    auto getting = flight.flight.get();
    auto limited = async::withTimeout(std::move(getting), limit);
    co_await std::move(limited);
}

}  // namespace brevola

namespace brevola {

// The presence of the preference is the sign, not its content: "[]" and a full list of names both
// count as unfinished until forget removes it.
bool BackUpFromFirestore::isUnfinished(const SharedPreferencesService& prefs, const QString& uid) {
    return prefs.getString(prefkeys::syncLegacyImport(uid)).has_value();
}

QCoro::Task<void> BackUpFromFirestore::noteStarted(SyncContext ctx) {
    // An existing value is left alone, since overwriting it with "[]" would lose the names of the
    // loaders that have already finished.
    if (isUnfinished(*ctx.prefs, ctx.uid))
        co_return;
    auto storing = ctx.prefs->setString(prefkeys::syncLegacyImport(ctx.uid), QStringLiteral("[]"));
    co_await storing;
}

// Removes the start mark and the finished names together, as they are one value. A later import of
// the same account would run all loaders again.
QCoro::Task<void> BackUpFromFirestore::forget(SyncContext ctx) {
    auto removing = ctx.prefs->remove(prefkeys::syncLegacyImport(ctx.uid));
    co_await removing;
}

}  // namespace brevola
