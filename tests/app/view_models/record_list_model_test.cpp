/*
 * Checks how a list model keyed by record id turns each newly set list into row signals, and when
 * a state notifier reports a change. The fixture puts a spy on each kind of row signal while Qt's
 * own model tester, in fatal mode, watches the same model for inconsistencies. A test sets a
 * starting list, clears the spies and sets the next one, so that the counts belong to a single
 * transition. The notifier test uses the same rows and builds its next states with the helpers
 * that find, replace and remove by id.
 */
#include "view_models/record_list_model.h"
#include "view_models/list_state.h"
#include "view_models/notifier.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

using namespace brevola;

namespace {

struct Row {
    std::optional<qint64> id;
    QString title;
    // The title takes part in equality, so a row with the same id and another title counts as
    // changed, not as the same record.
    friend bool operator==(const Row&, const Row&) = default;
};

// The suffix changes the titles and leaves the ids alone: rows({6, 0}, "!") gives 6 with "6!" and
// 0 with "0!".
QList<Row> rows(std::initializer_list<qint64> ids, QString suffix = {}) {
    QList<Row> out;
    for (qint64 id : ids) {
        out.append(Row{id, QString::number(id) + suffix});
    }
    return out;
}

// Reads the ids through index and data, the way a view would, and not from the model's stored
// records.
QList<qint64> shownIds(const RecordListModel<Row>& model) {
    QList<qint64> ids;
    for (int r = 0; r < model.rowCount(); ++r) {
        ids.append(model.data(model.index(r), RecordListModelBase::IdRole).toLongLong());
    }
    return ids;
}

class RecordListModelTest : public ::testing::Test {
protected:
    // Answers the display role only; the ids that shownIds reads under IdRole therefore come from
    // the model itself.
    RecordListModel<Row> model{[](const Row& row, int role) -> QVariant {
        return role == Qt::DisplayRole ? QVariant(row.title) : QVariant();
    }};
    // The tester and the spies point at the model, so they are declared after it and destroyed
    // before it.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QSignalSpy resets{&model, &QAbstractItemModel::modelReset};
    QSignalSpy inserts{&model, &QAbstractItemModel::rowsInserted};
    QSignalSpy removals{&model, &QAbstractItemModel::rowsRemoved};
    QSignalSpy moves{&model, &QAbstractItemModel::rowsMoved};
    QSignalSpy changes{&model, &QAbstractItemModel::dataChanged};

    void clearSpies() {
        for (QSignalSpy* spy : {&resets, &inserts, &removals, &moves, &changes}) {
            spy->clear();
        }
    }
};

TEST_F(RecordListModelTest, NewStatesArriveAsFineGrainedChangesNotResets) {
    struct Step {
        QList<Row> next;
        int inserts, removals, moves, changes;
    };
    model.setRecords(rows({1, 2, 3, 4, 5}));
    clearSpies();
    // Each step starts from the rows the one before it left. In the last, 0 goes (one removal), 5
    // comes in front (one insert), and 7, 6, 8 and 9 lose their "!" in rows 1 to 4, which is one
    // changed range.
    const Step steps[] = {
        {rows({1, 2, 3, 4, 5, 6}), 1, 0, 0, 0},     // append
        {rows({0, 1, 2, 3, 4, 5, 6}), 1, 0, 0, 0},  // prepend
        {rows({0, 1, 3, 4, 5, 6}), 0, 1, 0, 0},     // one removal
        {rows({0, 6}), 0, 1, 0, 0},                 // one contiguous range removed
        {rows({6, 0}), 0, 0, 1, 0},                 // a move
        {rows({6, 0}, "!"), 0, 0, 0, 1},            // both changed: one range
        {rows({7, 6, 8, 9, 0}, "!"), 2, 0, 0, 0},   // inserts at two places
        {rows({5, 7, 6, 8, 9}), 1, 1, 0, 1},        // kept rows changed around new and gone
    };
    for (const Step& step : steps) {
        model.setRecords(step.next);
        QList<qint64> want;
        for (const Row& r : step.next) {
            want.append(*r.id);
        }
        EXPECT_EQ(shownIds(model), want);
        EXPECT_EQ(inserts.count(), step.inserts);
        EXPECT_EQ(removals.count(), step.removals);
        EXPECT_EQ(moves.count(), step.moves);
        EXPECT_EQ(changes.count(), step.changes);
        EXPECT_EQ(resets.count(), 0);
        clearSpies();
    }
    EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole).toString(), "5");
    EXPECT_EQ(model.data(model.index(1), Qt::DisplayRole).toString(), "7");
}

TEST_F(RecordListModelTest, RecordsWithoutIdOrWithATakenIdAreLeftOut) {
    // The first of a repeated id is shown; the rows keep the order and texts of the others.
    QList<Row> given = rows({1, 2});
    given.append(Row{std::nullopt, "unsaved"});
    given.append(rows({3, 1}, "?"));
    given.append(rows({4}));
    // The second pass sets the same list on a filled model, so leaving out the unsaved record and
    // the second 1 must also work against existing rows.
    for (int pass = 0; pass < 2; ++pass) {
        model.setRecords(given);
        EXPECT_EQ(shownIds(model), (QList<qint64>{1, 2, 3, 4}));
        EXPECT_EQ(model.recordAt(0).title, "1");
        EXPECT_EQ(model.recordAt(2).title, "3?");
        EXPECT_EQ(model.recordById(4)->title, "4");
        EXPECT_FALSE(model.recordById(5).has_value());
        EXPECT_EQ(model.records().size(), 4);
    }
}

TEST_F(RecordListModelTest, AFullResortIsOneResetAndRecordsWithoutIdsAreLeftOut) {
    QList<Row> many;
    for (qint64 id = 0; id < 1000; ++id) {
        many.append(Row{id, {}});
    }
    model.setRecords(many);
    // Reversing 1000 rows one by one would take 999 moves; a single reset is wanted instead. Id
    // 999 then stands in row 0 and id 0 in row 999, and the record without an id adds no row.
    std::reverse(many.begin(), many.end());
    many.append(Row{std::nullopt, "unsaved"});
    clearSpies();
    model.setRecords(many);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_EQ(model.idAt(0), 999);
    EXPECT_EQ(model.rowOfId(0), 999);
}

class Counter : public StateNotifier<QList<Row>> {
public:
    void put(QList<Row> next) { setState(std::move(next)); }
};

TEST(NotifierTest, ChangedFiresOnlyOnARealChange) {
    Counter counter;
    QSignalSpy changed(&counter, &Notifier::changed);
    counter.put(rows({1, 2}));
    // An equal list set again must stay silent, so the count is still 1 after two puts.
    counter.put(rows({1, 2}));
    EXPECT_EQ(changed.count(), 1);
    counter.put(replaceById(counter.state(), Row{2, "two"}));
    EXPECT_EQ(changed.count(), 2);
    // No row has id 3, so replaceById gives back an equal list and nothing fires; it does not
    // append.
    counter.put(replaceById(counter.state(), Row{3, "absent"}));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(findById(counter.state(), 2)->title, "two");
    // With 1 removed, 2 moves up from index 1 to 0.
    EXPECT_EQ(indexById(removeById(counter.state(), 1), 2), 0);
    EXPECT_EQ(indexById(counter.state(), std::nullopt), -1);
}

}  // namespace
