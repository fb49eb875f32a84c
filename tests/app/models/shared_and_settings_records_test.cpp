/*
 * Checks the records for shared items, accessibility, category defaults and the sections of the
 * edit sheets. Most tests read a record from a map, compare it with the expected defaults, write
 * it with toMap and read that map again, which must give an equal record. Fields of the wrong type
 * are expected to throw RecordFormatError, while a few values, such as an unknown type of a shared
 * item or an unknown section key, are tolerated. The shared item tests use the fake clock because
 * a missing date reads as the current time.
 */
#include "models/accessibility_prefs.h"
#include "models/category_defaults_model.h"
#include "models/collaborate_model.h"
#include "models/modal_customization_config.h"
#include "models/record_format_error.h"
#include "tests/support/fake_clock_fixture.h"

#include <gtest/gtest.h>

namespace brevola {
namespace {

class SharedItemTest : public test::FakeClockTest {};

TEST_F(SharedItemTest, DocumentsReadWithTheirDefaultsAndWriteBackTheSameFields) {
    // A type that is missing, unknown or not a text reads as task. This field is more lenient than
    // those in the next test, where a wrong type throws.
    for (const QVariant& type : {QVariant(), QVariant("poem"), QVariant("task"), QVariant(2)}) {
        QVariantMap data{{"title", "x"}};
        if (type.isValid())
            data.insert("type", type);
        EXPECT_EQ(CollaborateModel::fromFirestore("d", data).type, CollaborateType::task);
    }
    // Even an empty document can be read. The next test relies on this: an exception there must
    // come from the one field it gives.
    const CollaborateModel empty = CollaborateModel::fromFirestore("d", {});
    EXPECT_TRUE(empty.items.isEmpty());
    EXPECT_TRUE(empty.receivers.isEmpty());
    EXPECT_EQ(empty.date, DateTime::now());
    EXPECT_FALSE(empty.receiverCanEdit);

    // The dates are DateTime values in UTC, not texts. The two items are incomplete on purpose:
    // the first has no order and the second no isDone, so the read has to fill them in.
    const QVariantMap data{{"type", "list"},
                           {"title", "Trip"},
                           {"text", ""},
                           {"date", QVariant::fromValue(DateTime::utc(2024, 5, 1, 8))},
                           {"updatedAt", QVariant::fromValue(DateTime::utc(2024, 5, 2, 8))},
                           {"receivers", QVariantList{"a@x.org", "b@x.org"}},
                           {"sender", "s@x.org"},
                           {"senderUid", "uid-1"},
                           {"isDone", true},
                           {"receiverCanEdit", true},
                           {"isFavorite", QVariantMap{{"uid-1", true}}},
                           {"items", QVariantList{QVariantMap{{"text", "tent"}, {"isDone", true}},
                                                  QVariantMap{{"text", "map"}, {"order", 1}}}}};
    const CollaborateModel item = CollaborateModel::fromFirestore("doc-1", data);
    EXPECT_EQ(item.id, QString("doc-1"));
    EXPECT_EQ(item.type, CollaborateType::list);
    ASSERT_EQ(item.items.size(), 2);
    EXPECT_EQ(item.items.at(0).order, 0);
    EXPECT_TRUE(item.items.at(0).isDone);

    const QVariantMap written = item.toMap();
    // toMap writes twelve entries, as many as data holds, and leaves the id out. The id travels
    // beside the fields, so it has to be passed again to get an equal record.
    EXPECT_EQ(written.size(), 12);
    EXPECT_FALSE(written.contains("id"));
    EXPECT_EQ(CollaborateModel::fromFirestore("doc-1", written), item);
    // The single argument means different things in the two types. For the shared item it sets
    // receiverCanEdit and leaves isDone alone; for one of its entries it sets isDone.
    EXPECT_TRUE(item.copyWith(false).isDone);
    EXPECT_FALSE(item.copyWith(false).receiverCanEdit);
    EXPECT_TRUE(item.items.at(1).copyWith(true).isDone);
    EXPECT_EQ(item.items.at(1).copyWith(true).text, "map");
}

TEST_F(SharedItemTest, FieldsOfTheWrongTypeFailTheRead) {
    // Each map holds a single field of the wrong type. A date text is refused here although other
    // records accept one, and containers are checked element by element: one number among the
    // receivers or one text among the favourites is enough to fail.
    const QVariantMap bad[] = {
        {{"title", 4}},
        {{"date", "2024-05-01"}},
        {{"receivers", QVariantList{"a@x.org", 3}}},
        {{"isFavorite", QVariantMap{{"u", "yes"}}}},
        {{"items", QVariantList{"not a map"}}},
    };
    for (const QVariantMap& data : bad) {
        EXPECT_THROW(CollaborateModel::fromFirestore("d", data), RecordFormatError);
    }
}

TEST(SettingsRecords, AccessibilityScaleIsClamped) {
    EXPECT_EQ(AccessibilityPrefs{}.clampedFontScale(), 1.0);
    // The scale is held between 0.85 and 1.5, so 0.5 is raised to 0.85 and 3.0 is lowered to 1.5.
    EXPECT_EQ(AccessibilityPrefs{.fontScale = 0.5}.clampedFontScale(), 0.85);
    EXPECT_EQ(AccessibilityPrefs{.fontScale = 3.0}.clampedFontScale(), 1.5);
    const AccessibilityPrefs bold = AccessibilityPrefs{}.copyWith(true);
    EXPECT_TRUE(bold.boldText);
    // The arguments go by position, first boldText and then fontScale. std::nullopt keeps the
    // present value, so the copy stays bold while its scale changes.
    EXPECT_EQ(bold.copyWith(std::nullopt, 1.2).fontScale, 1.2);
    EXPECT_TRUE(bold.copyWith(std::nullopt, 1.2).boldText);
}

TEST(SettingsRecords, CategoryDefaultsMapForm) {
    const CategoryDefaultsModel model = CategoryDefaultsModel::fromMap(
        {{"categoryId", "c"}, {"defaultReminderMinutes", 15.7}, {"notificationsOn", true}});
    // The fraction is cut off, not rounded: 15.7 gives 15.
    EXPECT_EQ(model.defaultReminderMinutes, 15);
    EXPECT_FALSE(model.defaultPriority.has_value());
    EXPECT_FALSE(model.isEmpty());
    const QVariantMap map = model.toMap();
    // Three values were given, yet five entries are written: the unset ones are included as null.
    // fromMap has to read such a null as not set, or the comparison below would fail.
    EXPECT_EQ(map.size(), 5);
    EXPECT_TRUE(map.value("defaultRepeatPattern").isNull());
    EXPECT_EQ(CategoryDefaultsModel::fromMap(map), model);
    EXPECT_EQ(CategoryDefaultsModel::fromMap({}).categoryId, "");
    EXPECT_TRUE(CategoryDefaultsModel::fromMap({}).isEmpty());
    // Values are not converted from text. "yes" is no boolean and "1" is no number, so both fail
    // the read.
    EXPECT_THROW(CategoryDefaultsModel::fromMap({{"notificationsOn", "yes"}}), RecordFormatError);
    EXPECT_THROW(CategoryDefaultsModel::fromMap({{"defaultPriority", "1"}}), RecordFormatError);
}

// Builds one saved section entry. An invalid QVariant leaves its key out, so a test can tell a
// missing field from one with the wrong type.
QVariantMap section(const char* key, QVariant visible, QVariant order) {
    QVariantMap map{{"key", key}};
    if (visible.isValid())
        map.insert("visible", visible);
    if (order.isValid())
        map.insert("order", order);
    return map;
}

TEST(SettingsRecords, SavedSectionsMergeIntoTheDefaults) {
    // The saved form is uneven on purpose: a partial list, a list with entries that do not belong,
    // a text in place of a list, and an entity name that is not known. None of these throws.
    const ModalCustomizationConfig config = ModalCustomizationConfig::fromMap({
        {"task", QVariantList{section("taskDate", false, 5)}},
        {"note", QVariantList{section("taskAi", true, 0), section("noteCategory", QVariant(), 2.9),
                              "junk", section("nothing", true, 1)}},
        {"event", "a text"},
        {"elsewhere", QVariantList{section("listAi", false, 0)}},
    });
    const QList<ModalSectionState> task = config.sections().value(ModalEntity::task);
    // One section was saved with order 5 and the other seven are filled in from the defaults. They
    // are visible and numbered on from 5, so taskAi gets 6 and the last one, taskCategory, gets
    // 12.
    ASSERT_EQ(task.size(), 8);
    EXPECT_EQ(task.first(), (ModalSectionState{SectionKey::taskDate, false, 5}));
    EXPECT_EQ(task.at(1), (ModalSectionState{SectionKey::taskAi, true, 6}));
    EXPECT_EQ(task.last(), (ModalSectionState{SectionKey::taskCategory, true, 12}));

    const QList<ModalSectionState> note = config.sections().value(ModalEntity::note);
    // Of the four entries only noteCategory counts: taskAi belongs to another entity, "junk" is
    // not a map and "nothing" is no section key. Its missing visible becomes true and its order
    // 2.9 is cut to 2. The other two sections come from the defaults.
    ASSERT_EQ(note.size(), 3);
    EXPECT_EQ(note.first(), (ModalSectionState{SectionKey::noteCategory, true, 2}));
    EXPECT_EQ(config.sectionsFor(ModalEntity::note).last().key, SectionKey::noteDatetime);

    const ModalCustomizationConfig defaults = ModalCustomizationConfig::defaults();
    EXPECT_EQ(config.sections().value(ModalEntity::event),
              defaults.sections().value(ModalEntity::event));
    EXPECT_EQ(defaults.sections().value(ModalEntity::event).first().key, SectionKey::eventType);
    EXPECT_FALSE(config.isVisible(SectionKey::taskDate));
    EXPECT_TRUE(config.isVisible(SectionKey::taskAi));
    // With an empty list there is no entry for listAi, and a section without an entry counts as
    // visible. The list itself stays empty and is not filled up with defaults again.
    EXPECT_TRUE(config.copyWithEntity(ModalEntity::list, {}).isVisible(SectionKey::listAi));
    EXPECT_TRUE(
        config.copyWithEntity(ModalEntity::list, {}).sectionsFor(ModalEntity::list).isEmpty());

    EXPECT_EQ(ModalCustomizationConfig::fromMap(config.toMap()), config);
    // Unknown keys are skipped, but a known section whose visible or order has the wrong type
    // fails the whole read.
    EXPECT_THROW(
        ModalCustomizationConfig::fromMap({{"task", QVariantList{section("taskAi", "yes", 0)}}}),
        RecordFormatError);
    EXPECT_THROW(
        ModalCustomizationConfig::fromMap({{"task", QVariantList{section("taskAi", true, "1")}}}),
        RecordFormatError);
    EXPECT_EQ(entityForSection(SectionKey::listCategory), ModalEntity::list);
}

}  // namespace
}  // namespace brevola
