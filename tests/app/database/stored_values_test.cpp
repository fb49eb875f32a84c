// Values as stored: whole 64-bit integers, and steps whose order is null.

#include "database_fixture.h"

#include "services/database/list_database.h"
#include "services/database/step_database.h"
#include "services/database/task_database.h"

#include <gtest/gtest.h>

#include <limits>

namespace brevola {
namespace {

using StoredValuesTest = test::DatabaseTest;

// The value 2 to the power 40 is 1099511627776, whose lower 32 bits are all zero. A read cut down
// to 32 bits would give 0, or 1 for big + 1, so the loss could not go unnoticed.
TEST_F(StoredValuesTest, IntegersBeyondThirtyTwoBitsAreReadWhole) {
    const qint64 big = qint64(1) << 40;
    const qint64 id = test::waitFor(TaskDatabase::createTask(
        TaskModel{.favorite = 1, .order = big, .categoryOrder = -big, .pendingUpdate = big + 1}));
    // The largest 64-bit value also catches a detour through double, which cannot hold it exactly
    // and would round it up by one.
    exec(db(), QStringLiteral("UPDATE tasks SET favoriteOrder = ? WHERE id = ?"),
         {std::numeric_limits<qint64>::max(), id});
    const TaskModel t = test::waitFor(TaskDatabase::getTasks()).first();
    EXPECT_EQ(t.order, big);
    EXPECT_EQ(t.categoryOrder, -big);
    EXPECT_EQ(t.pendingUpdate, big + 1);
    EXPECT_EQ(t.favoriteOrder, std::numeric_limits<qint64>::max());

    test::waitFor(ListDatabase::createList(ListModel{.favoriteOrder = big}));
    EXPECT_EQ(test::waitFor(ListDatabase::geLists()).first().favoriteOrder, big);
}

// The nulls and the two zeros are pairs of equal keys, placed apart so that a sort which disturbs
// their insertion order shows.
TEST_F(StoredValuesTest, StepsWithANullOrderComeFirstInTheirStoredOrder) {
    const qint64 task = test::waitFor(TaskDatabase::createTask(TaskModel{}));
    struct Row {
        const char* text;
        QVariant order;
    };
    // The extremes of the 64-bit range are included because a comparison by subtraction would
    // overflow on them.
    const std::vector<Row> rows = {{"zero", 0},
                                   {"null a", QVariant()},
                                   {"minus", -1},
                                   {"huge", std::numeric_limits<qint64>::max()},
                                   {"null b", QVariant()},
                                   {"low", std::numeric_limits<qint64>::min()},
                                   {"zero again", 0}};
    for (const Row& r : rows) {
        // An invalid QVariant is bound as SQL NULL, which is distinct from the stored 0 of "zero".
        exec(db(), QStringLiteral("INSERT INTO steps (text, stepsOrder, taskID) VALUES (?, ?, ?)"),
             {QString::fromLatin1(r.text), r.order, task});
    }
    QStringList texts;
    for (const TaskStepModel& s : test::waitFor(StepDatabase::getSteps())) texts.append(s.text);
    EXPECT_EQ(texts,
              (QStringList{"null a", "null b", "low", "minus", "zero", "zero again", "huge"}));
    // The engine's own order agrees.
    QStringList engine;
    // SQLite sorts NULL before numbers in ascending order, and id settles ties by insertion.
    for (const SqlRow& r :
         query(db(), QStringLiteral("SELECT text FROM steps ORDER BY stepsOrder, id")))
        engine.append(r.value(QStringLiteral("text")).toString());
    EXPECT_EQ(texts, engine);
}

}  // namespace
}  // namespace brevola
