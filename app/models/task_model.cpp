/*
 * Reads a task out of a stored document map, compares two tasks field by field and makes changed
 * copies of one. Reading goes through the fields helpers, with dates and the repeat setting
 * handled separately because they come in more than one form. A bad long date text is the one
 * failure raised here explicitly; other dates that cannot be read turn into the current time or no
 * value. Copies share no cached _rule with their source.
 */
#include "models/task_model.h"

#include "helpers/day_month_year.h"
#include "models/document_fields.h"
#include "models/record_format_error.h"

namespace brevola {

namespace {
// Stands in as the pattern for documents that mark repetition with the integer 1 instead of a
// pattern text.
const QString kEveryDay =
    QStringLiteral("MONDAY,TUESDAY,WEDNESDAY,THURSDAY,FRIDAY,SATURDAY,SUNDAY");

// Creation date of an older document: a timestamp, a short "dd/MM/yyyy" text (now when it
// fails) or an ISO-8601 text (a failure fails the read).
DateTime legacyTaskDate(const QVariantMap& map) {
    const QString key = QStringLiteral("date");
    if (fields::isAbsent(map, key))
        return DateTime::now();
    const QVariant v = map.value(key);
    const QString form = fields::textForm(v);
    // Length picks the reading: "05/03/2024" has 10 characters and goes to the day-month-year
    // parser, while "2024-03-05T07:30:00" has 19 and is read as ISO-8601.
    if (form.size() > 12) {
        if (fields::isTimestamp(v))
            return v.value<DateTime>().toLocal();
        if (auto parsed = DateTime::tryParse(form))
            return *parsed;
        // Nothing in fromFirestore catches this, so the whole task is rejected.
        throw RecordFormatError(QStringLiteral("field \"date\" is not a date: ") + form);
    }
    if (auto parsed = parseDayMonthYear(form))
        return *parsed;
    // The fallback is the moment of reading, so reading the same document twice can give tasks
    // that differ in date and compare unequal.
    return DateTime::now();
}

// An absent key and an unreadable text both give no value, so unlike the creation date a bad bound
// never fails the read.
std::optional<DateTime> optionalIso(const QVariantMap& map, const QString& key) {
    if (fields::isAbsent(map, key))
        return std::nullopt;
    return DateTime::tryParse(fields::textForm(map.value(key)));
}
}  // namespace

// _rule is left out, so holding one or not does not affect equality.
bool operator==(const TaskModel& a, const TaskModel& b) {
    return a.id == b.id && a.firestoreID == b.firestoreID && a.title == b.title &&
           a.text == b.text && a.date == b.date && a.isdone == b.isdone &&
           a.favorite == b.favorite && a.tobedone == b.tobedone && a.category == b.category &&
           a.order == b.order && a.favoriteOrder == b.favoriteOrder &&
           a.completedOrder == b.completedOrder && a.calendarOrder == b.calendarOrder &&
           a.categoryOrder == b.categoryOrder && a.imagePath == b.imagePath &&
           a.underlineIndex == b.underlineIndex && a.boldIndex == b.boldIndex &&
           a.alignIndex == b.alignIndex && a.repeatPattern == b.repeatPattern &&
           a.repeatFrom == b.repeatFrom && a.repeatUntil == b.repeatUntil &&
           a.pendingUpdate == b.pendingUpdate && a.howToAchieve == b.howToAchieve &&
           a.calendarEventId == b.calendarEventId;
}

TaskModel TaskModel::copyWith() const {
    return copyWith(Changes{});
}

TaskModel TaskModel::copyWith(const Changes& c) const {
    // Starting from a full copy carries over what Changes is not asked for here, such as
    // firestoreID, date, category and the repeat fields.
    TaskModel t = *this;
    t._rule.reset();
    if (c.id)
        t.id = *c.id;
    if (c.title)
        t.title = *c.title;
    if (c.text)
        t.text = *c.text;
    if (c.isdone)
        t.isdone = *c.isdone;
    if (c.favorite)
        t.favorite = *c.favorite;
    // The test is for presence, not value: an order of 0 that was set is still applied.
    if (c.order)
        t.order = *c.order;
    if (c.favoriteOrder)
        t.favoriteOrder = *c.favoriteOrder;
    if (c.completedOrder)
        t.completedOrder = *c.completedOrder;
    if (c.calendarOrder)
        t.calendarOrder = *c.calendarOrder;
    if (c.categoryOrder)
        t.categoryOrder = *c.categoryOrder;
    if (c.imagePath)
        t.imagePath = *c.imagePath;
    if (c.underlineIndex)
        t.underlineIndex = *c.underlineIndex;
    if (c.boldIndex)
        t.boldIndex = *c.boldIndex;
    if (c.alignIndex)
        t.alignIndex = *c.alignIndex;
    if (c.howToAchieve)
        t.howToAchieve = *c.howToAchieve;
    if (c.calendarEventId)
        t.calendarEventId = *c.calendarEventId;
    return t;
}

TaskModel TaskModel::fromFirestore(const QVariantMap& map) {
    TaskModel t;
    // The document's "id" goes to firestoreID; the task's own id keeps its default.
    if (auto key = fields::optionalText(map, QStringLiteral("id")))
        t.firestoreID = *key;
    t.title = fields::text(map, QStringLiteral("title"));
    t.text = fields::text(map, QStringLiteral("text"));
    t.date = legacyTaskDate(map);
    t.isdone = fields::text(map, QStringLiteral("isdone"));
    t.favorite = fields::integerOr(map, QStringLiteral("favorite"), 0);
    t.tobedone = fields::text(map, QStringLiteral("tobedone"));
    const QVariant repeat = map.value(QStringLiteral("repeat"));
    // The type is checked first because toLongLong would also turn a text "1" or a true into 1.
    // When this matches, any "repeatPatern" in the document is ignored.
    if (fields::isInteger(repeat) && repeat.toLongLong() == 1) {
        t.repeatPattern = kEveryDay;
    } else {
        t.repeatPattern = fields::optionalText(map, QStringLiteral("repeatPatern"));
    }
    t.repeatFrom = optionalIso(map, QStringLiteral("repeatFrom"));
    t.repeatUntil = optionalIso(map, QStringLiteral("repeatUntil"));
    t.category = fields::textOr(map, QStringLiteral("category"), QString());
    t.order = fields::integerOr(map, QStringLiteral("order"), 0);
    t.calendarOrder = fields::integerOr(map, QStringLiteral("calendarOrder"), 0);
    t.categoryOrder = fields::integerOr(map, QStringLiteral("categoryOrder"), 0);
    t.completedOrder = fields::integerOr(map, QStringLiteral("completedOrder"), 0);
    t.favoriteOrder = fields::integerOr(map, QStringLiteral("favoriteOrder"), 0);
    t.howToAchieve = fields::optionalText(map, QStringLiteral("howToAchieve"));
    return t;
}

}  // namespace brevola
