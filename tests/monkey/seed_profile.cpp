// Fills an application-support folder with the profile of a returning user, for the
// whole-program monkey test (tests/scripts/monkey.sh): categories; tasks of every kind (open,
// favourite, done, due, repeating with a daily reminder, with steps); lists with items; notes;
// events of each type. The first-run pages are marked as seen, so the program opens on the home
// frame. Writes go through the program's own database and preference code, so the profile has
// the schema the program expects.
//
// Usage: monkey_profile APPLICATION_SUPPORT_FOLDER

#include "base/standard_paths.h"
#include "models/categories_model.h"
#include "models/events_model.h"
#include "models/list_item_model.h"
#include "models/list_model.h"
#include "models/note_model.h"
#include "models/task_model.h"
#include "models/task_step_model.h"
#include "services/database/categories_database.h"
#include "services/database/database.h"
#include "services/database/events_database.h"
#include "services/database/list_database.h"
#include "services/database/list_item_database.h"
#include "services/database/note_database.h"
#include "services/database/step_database.h"
#include "services/database/task_database.h"
#include "services/shared_preferences_service.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <cstdio>

using namespace brevola;

namespace {

// Tasks keep their due day as text, so the shifted date is formatted here. A negative count gives
// a past day: dueIn(-2) is the day before yesterday.
QString dueIn(int days) {
    return DateTime::now().addDays(days).toQDateTime().toString(QStringLiteral("dd/MM/yyyy"));
}

// Awaits the categories one at a time and returns their IDs in the order of the names. Later steps
// pick by position: first() is Work and last() is Sport.
QCoro::Task<QStringList> seedCategories() {
    QStringList keys;
    const QStringList names = {QStringLiteral("Work"), QStringLiteral("Home and garden"),
                               QStringLiteral("Sport")};
    for (const QString& name : names) {
        CategoriesModel category;
        category.name = name;
        category.date = DateTime::now();
        auto creating = CategoriesDatabase::createCategory(category);
        co_await std::move(creating);
        keys << category.categoryID;
    }
    co_return keys;
}

// The list is taken by value so that it lives in the coroutine's frame across every co_await. It
// must not be empty, because its size is a divisor below. The remainders of i make traits overlap:
// i = 4 is done, repeats and has steps, while i = 9 is a favourite that is done and has a due
// date.
QCoro::Task<void> seedTasks(QStringList categories) {
    for (int i = 0; i < 14; ++i) {
        TaskModel task;
        task.title = QStringLiteral("Task %1 of the monkey's profile").arg(i + 1);
        task.text =
            i % 2 ? QStringLiteral("Notes on what to do first, then what follows.") : QString();
        task.date = DateTime::now().addDays(-i);
        task.order = i;
        task.favoriteOrder = i;
        task.completedOrder = i;
        task.calendarOrder = i;
        task.categoryOrder = i;
        task.favorite = i % 3 == 0 ? 1 : 0;
        task.isdone = i % 5 == 4 ? QStringLiteral("true") : QStringLiteral("false");
        // Matches i = 1, 5, 9 and 13, due in -2, 2, 6 and 10 days: one overdue task and three
        // still ahead.
        task.tobedone = i % 4 == 1 ? dueIn(i - 3) : QString();
        // Odd tasks get a category: i = 1, 3 and 5 pick index 1, 0 and 2 of three, so each
        // category is used. Even tasks have none.
        task.category = i % 2 ? categories.at(i % categories.size()) : QString();
        // Matches i = 0, 4, 8 and 12; of these 0 and 8 take the first pattern, 4 and 12 the
        // second. The start lies 30 days back, so the repetition is already under way.
        if (i % 4 == 0) {
            task.repeatPattern = i % 8 == 0 ? QStringLiteral("R1;f=D;t=08:00")
                                            : QStringLiteral("R1;f=W;d=MO,WE,FR;t=18:30;lead=1");
            task.repeatFrom = DateTime::now().addDays(-30);
        }
        auto creating = TaskDatabase::createTask(task);
        const qint64 id = co_await std::move(creating);
        // Steps refer to the id that createTask returned, so the task has to be stored first. i =
        // 1, 4, 7, 10 and 13 get three steps, the first of them done; for other tasks the loop
        // makes no pass.
        for (int s = 0; s < (i % 3 == 1 ? 3 : 0); ++s) {
            TaskStepModel step;
            step.text = QStringLiteral("Step %1").arg(s + 1);
            step.stepsOrder = s;
            step.isdone = s == 0;
            step.time = DateTime::now();
            auto stepping = StepDatabase::createStep(step, id);
            co_await std::move(stepping);
        }
    }
}

QCoro::Task<void> seedListsAndNotes(QStringList categories) {
    for (int i = 0; i < 4; ++i) {
        ListModel list;
        list.title = QStringLiteral("List %1").arg(i + 1);
        list.date = DateTime::now();
        list.category = i % 2 ? categories.first() : QString();
        auto creating = ListDatabase::createList(list);
        const qint64 id = co_await std::move(creating);
        for (int k = 0; k < 4; ++k) {
            ListItemModel item;
            item.text = QStringLiteral("Item %1").arg(k + 1);
            item.time = DateTime::now();
            item.isdone = k == 1;
            auto adding = ListItemDatabase::createListItem(item, id);
            co_await std::move(adding);
        }
    }
    for (int i = 0; i < 5; ++i) {
        NoteModel note;
        note.title = QStringLiteral("Note %1 with a few words").arg(i + 1);
        // The doubled backslash puts the two characters \n into the JSON text, where a parser
        // reads them as the line's end. A raw newline inside a JSON string would be invalid.
        note.delta = QStringLiteral("[{\"insert\":\"A line of the note\\n\"}]");
        note.date = DateTime::now().addDays(-i);
        if (i % 2)
            note.category = categories.last();
        auto creating = NoteDatabase::createNote(note);
        co_await std::move(creating);
    }
}

QCoro::Task<void> seedEvents() {
    for (int i = 0; i < 4; ++i) {
        EventsModel event;
        event.title = QStringLiteral("Event %1").arg(i + 1);
        // The start days are -2, 1, 4 and 7 from today, so one event is past. The events with i =
        // 1 and 3 end a day after they start.
        event.startDate = DateTime::now().addDays(i * 3 - 2);
        event.endDate = event.startDate.addDays(i % 2);
        event.startTime = QStringLiteral("10:00");
        event.endTime = QStringLiteral("11:30");
        // The remainder keeps the cast number below kEventTypeCount. Four events reach every type
        // only while there are at most four types.
        event.eventType = static_cast<EventType>(i % kEventTypeCount);
        auto creating = EventsDatabase::createEvent(event);
        co_await std::move(creating);
    }
}

// Runs the steps strictly one after another, because tasks, lists and notes need the category IDs.
// A std::exception from any step ends the run with a message and result 1.
QCoro::Task<int> seed(QString folder) {
    try {
        // Set before the first database call, since the calls below are given no path of their
        // own.
        StandardPaths::setOverride(StandardPaths::Folder::applicationSupport, folder);
        auto starting = initDatabaseFactory();
        co_await std::move(starting);
        auto making = seedCategories();
        const QStringList categories = co_await std::move(making);
        auto tasks = seedTasks(categories);
        co_await std::move(tasks);
        auto lists = seedListsAndNotes(categories);
        co_await std::move(lists);
        auto events = seedEvents();
        co_await std::move(events);
        auto closing = closeDatabase();
        co_await std::move(closing);

        SharedPreferencesService::Seams seams;
        // Preferences get the folder through this function, which holds its own copy of the path.
        seams.folder = [folder] {
            return folder;
        };
        SharedPreferencesService prefs(std::move(seams));
        auto opening = prefs.init();
        co_await std::move(opening);
        auto seen = prefs.setfirstTimeOpenTheApp();
        co_await std::move(seen);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "monkey_profile: %s\n", e.what());
        co_return 1;
    }
    co_return 0;
}

}  // namespace

// The application object must exist before waitFor, which runs an event loop until the coroutine
// ends. The exit code is 2 for wrong usage, 1 for a failed step and 0 for a filled profile.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: monkey_profile APPLICATION_SUPPORT_FOLDER\n");
        return 2;
    }
    return QCoro::waitFor(seed(QString::fromLocal8Bit(argv[1])));
}
