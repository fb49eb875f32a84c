/*
 * Checks how list, list item, note, event, category and theme records are read from stored
 * documents and how their copies behave. The tests build a QVariantMap, hand it to a reader such
 * as fromFirestore and compare the resulting fields. Missing keys mostly lead to a default, older
 * forms of a value are converted, and a value that cannot be used fails the read with
 * RecordFormatError. The tests that compare a date with the current time run on the fake clock
 * fixture, because they compare two separate readings of that time.
 */
#include "base/uuid.h"
#include "helpers/color_extensions.h"
#include "models/categories_model.h"
#include "models/events_model.h"
#include "models/list_item_model.h"
#include "models/list_model.h"
#include "models/note_model.h"
#include "models/record_format_error.h"
#include "models/theme_model.h"
#include "tests/support/fake_clock_fixture.h"

#include <gtest/gtest.h>

namespace brevola {
namespace {

class OlderDocumentTest : public test::FakeClockTest {};

TEST(ListRecords, KeysAndInsights) {
    // firestoreID is not given, so it comes from the record's own default. The checks below need
    // that default to be a version 1 UUID and to differ between two instances.
    const ListModel list{.title = "Shop", .insights = "less sugar"};
    EXPECT_EQ(Uuid::version(list.firestoreID), 1);
    EXPECT_NE(list.firestoreID, ListModel{}.firestoreID);
    EXPECT_EQ(list.copyWith().insights, QString("less sugar"));
    // An insights value that is left out keeps the old text, as in the check above, while an empty
    // optional that is given clears it. The copy arguments have to keep these two cases apart.
    EXPECT_FALSE(list.copyWith({.insights = std::optional<QString>()}).insights.has_value());
    EXPECT_EQ(list.copyWith({.title = "Food"}).firestoreID, list.firestoreID);
}

TEST_F(OlderDocumentTest, ListDatesTakeEveryOlderForm) {
    // The comparisons with now are exact, so they need a clock that stands still between this call
    // and the reads below.
    const DateTime now = DateTime::now();
    struct Case {
        QVariant date;
        DateTime expected;
    };
    // The day comes first in the slash form, so 05/03/2021 is 5 March. A text in neither form and
    // a missing date both become now, and a UTC value is turned into local time.
    const Case cases[] = {
        {"05/03/2021", DateTime(2021, 3, 5)},
        {"2021-03-05T10:20:30.456", DateTime(2021, 3, 5, 10, 20, 30, 456)},
        {"neither of them", now},
        {QVariant(), now},
        {QVariant::fromValue(DateTime::utc(2020, 1, 2)), DateTime::utc(2020, 1, 2).toLocal()},
    };
    for (const Case& c : cases) {
        QVariantMap map{{"title", "t"}, {"isdone", "false"}};
        // An invalid QVariant stands for a missing field: the key is left out of the map instead
        // of being stored with a null value.
        if (c.date.isValid())
            map.insert("date", c.date);
        EXPECT_EQ(ListModel::fromFirestore(map).date, c.expected)
            << c.date.toString().toStdString();
    }
    // A list keeps isdone as text, so the boolean fails the read. A list item, read just below,
    // takes the boolean.
    EXPECT_THROW(ListModel::fromFirestore({{"title", "t"}, {"isdone", false}}), RecordFormatError);

    const ListItemModel item = ListItemModel::fromFirestore({{"text", "milk"}, {"isdone", false}});
    EXPECT_EQ(item.time, now);
    EXPECT_EQ(item.order, 0);
    // Unlike the date of a list, an unreadable time of an item is not replaced by now.
    EXPECT_THROW(ListItemModel::fromFirestore({{"text", "milk"}, {"isdone", false}, {"time", "x"}}),
                 RecordFormatError);
}

TEST_F(OlderDocumentTest, NotesEventsAndCategories) {
    const NoteModel note = NoteModel::fromFirestore({{"id", "n"}, {"title", "Idea"}});
    EXPECT_EQ(note.firestoreID, "n");
    // A missing delta or canvaColor reads as empty text, and an empty colour text gives no canvas
    // colour. A missing category stays without a value instead.
    EXPECT_EQ(note.delta, QString(""));
    EXPECT_EQ(note.canvaColor, QString(""));
    EXPECT_FALSE(note.canvas().has_value());
    EXPECT_FALSE(note.category.has_value());
    EXPECT_EQ(note.date, DateTime::now());
    // The eight hex digits are alpha, red, green and blue in that order: FF is opaque, then 11, 22
    // and 33.
    EXPECT_EQ(NoteModel{.canvaColor = "FF112233"}.canvas(), QColor::fromRgba(0xFF112233));
    // copyWith: an unset colour keeps it, the empty text clears it.
    const NoteModel coloured{.canvaColor = "FF112233"};
    EXPECT_EQ(coloured.copyWith({.title = "x"}).canvaColor, QString("FF112233"));
    EXPECT_EQ(coloured.copyWith({.canvaColor = ""}).canvaColor, QString(""));

    const EventsModel event = EventsModel::fromFirestore(
        {{"title", "Party"}, {"startDate", "2024-05-01T00:00:00.000"}, {"eventType", 2}});
    // The type is stored as a number. 2 is meeting and a missing number falls back to birthday,
    // but 4 throws instead of falling back.
    EXPECT_EQ(event.eventType, EventType::meeting);
    EXPECT_EQ(event.startDate, DateTime(2024, 5, 1));
    EXPECT_FALSE(event.startTime.has_value());
    EXPECT_EQ(EventsModel::fromFirestore({{"title", "x"}}).eventType, EventType::birthday);
    EXPECT_THROW(EventsModel::fromFirestore({{"title", "x"}, {"eventType", 4}}), RecordFormatError);
    EXPECT_EQ(eventTypeText(EventType::task), "EventType.task");
    EXPECT_EQ(typeIcons().value(EventType::birthday), "cake");

    const CategoriesModel category = CategoriesModel::fromFirestore({{"name", "Home"}});
    EXPECT_EQ(category.iconKey, "default");
    EXPECT_EQ(CategoriesModel{}.iconKey, "default");
    EXPECT_EQ(activityIcons().size(), 50);
    // Two keys may share one icon, and an unknown key gives no value rather than the default icon.
    EXPECT_EQ(activityIcon("roadtrip"), activityIcon("car"));
    EXPECT_FALSE(activityIcon("unknown").has_value());
}

TEST(ThemeRecords, OlderDocumentsBuiltInEntriesAndAssistantObjects) {
    // The hex literals do not fit into an int and would be unsigned. The cast makes the variant
    // hold a signed 64-bit number.
    const QVariantMap doc{{"name", "Sea"},
                          {"primary", qint64(0xFF4E5F8C)},
                          {"fontColor", 0},
                          {"background", qint64(0xFFFFFFFF)},
                          {"opacity", 0.5}};
    // Of these values only the boolean true switches the flag on. The number 1 and the text "true"
    // read as false and do not throw.
    for (const auto& [value, expected] : QList<QPair<QVariant, bool>>{
             {QVariant(), false}, {1, false}, {true, true}, {"true", false}}) {
        QVariantMap map = doc;
        if (value.isValid())
            map.insert("alternativeAppbar", value);
        EXPECT_EQ(ThemeModel::fromFirestore(map).alternativeAppbar, expected)
            << value.toString().toStdString();
    }
    const ThemeModel fromDoc = ThemeModel::fromFirestore(doc);
    EXPECT_EQ(ColorExtensions::getValue(fromDoc.primaryColor), 0xFF4E5F8Cu);
    EXPECT_EQ(fromDoc.opacity, 0.5);
    // Taking this one key out of a readable document is enough to fail the read, so primary has no
    // default here.
    QVariantMap noColour = doc;
    noColour.remove("primary");
    EXPECT_THROW(ThemeModel::fromFirestore(noColour), RecordFormatError);

    // Built-in entries use other keys than stored documents: title for the name and
    // backGroundprimary for the background. Opacity is missing and becomes 1.0, and two entries
    // with the same title still get different keys.
    const ThemeModel builtIn = ThemeModel::fromJson({{"title", "Dawn"},
                                                     {"primary", qint64(0xFFF44336)},
                                                     {"fontColor", qint64(0xFF000000)},
                                                     {"backGroundprimary", qint64(0xFFFFFFFF)}});
    EXPECT_EQ(builtIn.name, "Dawn");
    EXPECT_EQ(builtIn.opacity, 1.0);
    EXPECT_FALSE(builtIn.fontFamily.has_value());
    EXPECT_NE(builtIn.firestoreID,
              ThemeModel::fromJson(
                  {{"title", "Dawn"}, {"primary", 0}, {"fontColor", 0}, {"backGroundprimary", 0}})
                  .firestoreID);

    struct Case {
        QVariant value;
        quint32 argb;
    };
    // A colour may come as decimal text, as 0x text or as a number: 4294198070 is 0xFFF44336. A
    // word or a missing value gives 0, and "-1" keeps its low 32 bits, which are all set.
    const Case cases[] = {
        {"4294198070", 0xFFF44336},
        {"0xFFF44336", 0xFFF44336},
        {qint64(4294198070), 0xFFF44336},
        {"tomato", 0},
        {QVariant(), 0},
        {"-1", 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        QVariantMap map{{"title", "AI"}};
        if (c.value.isValid())
            map.insert("primary", c.value);
        EXPECT_EQ(ColorExtensions::getValue(ThemeModel::fromAiJson(map).primaryColor), c.argb)
            << c.value.toString().toStdString();
    }
    // A colour that cannot be read becomes 0, but a fontFamily that is a number still fails the
    // read.
    EXPECT_THROW(ThemeModel::fromAiJson({{"fontFamily", 3}}), RecordFormatError);
    const ThemeModel copy = builtIn.copyWith({.id = 5});
    EXPECT_EQ(copy.id, 5);
    EXPECT_EQ(copy.firestoreID, builtIn.firestoreID);
}

}  // namespace
}  // namespace brevola
