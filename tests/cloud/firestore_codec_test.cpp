/*
 * Checks, without a server, how values, writes and queries turn into the JSON of the Firestore
 * REST interface. The codec is tested in both directions, with the forms that it reads but does
 * not write and with those that it must refuse. Writes and queries are built from paths relative
 * to the database, turned into JSON with kRoot and compared with the expected form. Bad input has
 * to end in std::invalid_argument, never in a default value.
 */
#include "cloud/firestore/firestore_codec.h"
#include "cloud/firestore/firestore_query.h"
#include "cloud/firestore/firestore_write.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brevola::cloud {
namespace {

// The prefix that turns a relative path into a full resource name. It has no slash at the end; a
// path a/b becomes this root, a slash and a/b.
const QString kRoot = QStringLiteral("projects/demo-p/databases/(default)/documents");

// Text that does not parse gives an empty object and no error, so the forms below must be valid
// JSON for a test to check what they say.
QJsonObject json(const char* text) {
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

TEST(FirestoreCodecTest, EachTypeHasTheRestFormAndReadsBack) {
    struct Case {
        const char* name;
        FirestoreValue value;
        const char* form;
    };
    // Integers travel as decimal strings because a double is exact only up to 2^53, and NaN and
    // infinity do so because JSON has no numbers for them. Nanoseconds count forward even before
    // 1970: {-1, 999999999} is one nanosecond before the epoch. The bytes 01 fe become Af4= in
    // base64.
    const QList<Case> cases = {
        {"null", FirestoreValue(), R"({"nullValue": null})"},
        {"boolean", true, R"({"booleanValue": true})"},
        {"integer beyond doubles", std::numeric_limits<std::int64_t>::min(),
         R"({"integerValue": "-9223372036854775808"})"},
        {"double", 0.1, R"({"doubleValue": 0.1})"},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), R"({"doubleValue": "NaN"})"},
        {"infinity", std::numeric_limits<double>::infinity(), R"({"doubleValue": "Infinity"})"},
        {"timestamp", Timestamp{0, 5}, R"({"timestampValue": "1970-01-01T00:00:00.000000005Z"})"},
        {"timestamp before 1970", Timestamp{-1, 999999999},
         R"({"timestampValue": "1969-12-31T23:59:59.999999999Z"})"},
        {"string", QStringLiteral("ä\"b"), R"({"stringValue": "ä\"b"})"},
        {"bytes", FirestoreValue::bytes("\x01\xfe"), R"({"bytesValue": "Af4="})"},
        {"reference", FirestoreValue::reference(QStringLiteral("a/b")),
         R"({"referenceValue": "projects/demo-p/databases/(default)/documents/a/b"})"},
        {"geo point", GeoPoint{-33.5, 151.25},
         R"({"geoPointValue": {"latitude": -33.5, "longitude": 151.25}})"},
        {"array", FirestoreValue(FirestoreArray{1, "x"}),
         R"({"arrayValue": {"values": [{"integerValue": "1"}, {"stringValue": "x"}]}})"},
        {"map", FirestoreValue(FirestoreMap{{QStringLiteral("k"), false}}),
         R"({"mapValue": {"fields": {"k": {"booleanValue": false}}}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firestore_codec::encodeValue(c.value, kRoot), json(c.form));
        // The way back must give an equal value; for the NaN case this again needs an equality
        // that accepts two NaNs.
        EXPECT_EQ(firestore_codec::decodeValue(json(c.form), kRoot), c.value);
    }
}

// These forms are tested in one direction only, since encoding the values again need not give the
// same text: the integer 7 would be written as the string "7".
TEST(FirestoreCodecTest, ReadsTheFormsTheServerMayAlsoSend) {
    struct Case {
        const char* name;
        const char* form;
        FirestoreValue value;
    };
    // The offset is taken off the time: 02:00:00.5+02:00 is midnight UTC plus 500000000
    // nanoseconds. A reference outside kRoot keeps its full name, because cutting it to a/b would
    // make it point into this database.
    const QList<Case> cases = {
        {"empty array", R"({"arrayValue": {}})", FirestoreValue(FirestoreArray{})},
        {"empty map", R"({"mapValue": {}})", FirestoreValue(FirestoreMap{})},
        {"integer as a number", R"({"integerValue": 7})", std::int64_t{7}},
        {"timestamp with an offset", R"({"timestampValue": "2024-01-01T02:00:00.5+02:00"})",
         Timestamp{1704067200, 500000000}},
        {"timestamp without a fraction", R"({"timestampValue": "2024-01-01T00:00:00Z"})",
         Timestamp{1704067200, 0}},
        {"reference of another database",
         R"({"referenceValue": "projects/x/databases/y/documents/a/b"})",
         FirestoreValue::reference(QStringLiteral("projects/x/databases/y/documents/a/b"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firestore_codec::decodeValue(json(c.form), kRoot), c.value);
    }
}

TEST(FirestoreCodecTest, RefusesWhatIsNoValue) {
    // Covers no type at all, digits with a letter after them, a boolean as text, 29 February in a
    // year that has none, broken base64, an unknown type and two types at once.
    for (const char* form :
         {R"({})", R"({"integerValue": "12x"})", R"({"booleanValue": "true"})",
          R"({"timestampValue": "2023-02-29T00:00:00Z"})", R"({"bytesValue": "!!"})",
          R"({"fancyValue": 1})", R"({"stringValue": "a", "integerValue": "1"})"}) {
        SCOPED_TRACE(form);
        EXPECT_THROW(firestore_codec::decodeValue(json(form), kRoot), std::invalid_argument);
    }
    // A server time is a request to the server and has no value form; Write sends it as a
    // transform instead.
    EXPECT_THROW(firestore_codec::encodeValue(FirestoreValue::serverTimestamp(), kRoot),
                 std::invalid_argument);
    // Reading a value as another type throws; text is not converted to a number.
    EXPECT_THROW(FirestoreValue("text").toInteger(), std::invalid_argument);
}

TEST(FirestoreCodecTest, TimestampsConvertToTheCursorsMilliseconds) {
    const Timestamp t = Timestamp::parse(QStringLiteral("2024-03-05T10:20:30.123987654Z"));
    // The remaining 987654 nanoseconds are cut off, not rounded: .123987654 gives 123
    // milliseconds, not 124.
    EXPECT_EQ(t.toMilliseconds(), 1709634030123);
    // Seconds round down and the fraction stays positive: -1 s plus 0.999 s is -1 ms.
    EXPECT_EQ(Timestamp::fromMilliseconds(-1), (Timestamp{-1, 999000000}));
    // A date and time keeps microseconds, so the last 654 nanoseconds are lost on the way there
    // and back.
    EXPECT_EQ(Timestamp::fromDateTime(t.toDateTime()), (Timestamp{t.seconds, 123987000}));
}

TEST(FirestoreWriteTest, MasksAndServerTimesFollowTheKindOfWrite) {
    // Server times stand at the top level and inside a map, next to a key with a space, so that
    // nested paths and quoting both show in the results.
    const FirestoreMap fields{
        {QStringLiteral("title"), "t"},
        {QStringLiteral("updatedAt"), FirestoreValue::serverTimestamp()},
        {QStringLiteral("odd key"), 1},
        {QStringLiteral("nested"),
         FirestoreValue(FirestoreMap{{QStringLiteral("at"), FirestoreValue::serverTimestamp()},
                                     {QStringLiteral("n"), 2}})},
    };
    const QJsonObject set = Write::set(QStringLiteral("sync/u/tasks/k"), fields).toJson(kRoot);
    // Without a mask the server replaces the whole document, which is what a set means.
    EXPECT_FALSE(set.contains(QStringLiteral("updateMask")));
    EXPECT_EQ(set[QStringLiteral("update")][QStringLiteral("name")].toString(),
              kRoot + QStringLiteral("/sync/u/tasks/k"));
    // The field must not be in the body as well, as its value comes from the transform.
    EXPECT_FALSE(set[QStringLiteral("update")][QStringLiteral("fields")].toObject().contains(
        QStringLiteral("updatedAt")));
    const QJsonArray transforms = set[QStringLiteral("updateTransforms")].toArray();
    ASSERT_EQ(transforms.size(), 2);
    // The transforms come in the order of the keys, not in that of the list above, and a nested
    // one is named by its dotted path.
    EXPECT_EQ(transforms[0][QStringLiteral("fieldPath")].toString(), QStringLiteral("nested.at"));
    EXPECT_EQ(transforms[1][QStringLiteral("fieldPath")].toString(), QStringLiteral("updatedAt"));
    EXPECT_EQ(transforms[1][QStringLiteral("setToServerValue")].toString(),
              QStringLiteral("REQUEST_TIME"));

    const QJsonObject merge = Write::merge(QStringLiteral("sync/u"), fields).toJson(kRoot);
    // A merge names the innermost fields, nested.n instead of nested, so that other keys of the
    // stored map survive. The server times are missing from the mask because the transforms cover
    // them, and a key with a space is put in backticks.
    EXPECT_EQ(merge[QStringLiteral("updateMask")][QStringLiteral("fieldPaths")].toArray(),
              (QJsonArray{QStringLiteral("nested.n"), QStringLiteral("`odd key`"),
                          QStringLiteral("title")}));

    const QJsonObject update = Write::update(QStringLiteral("c/d"), fields).toJson(kRoot);
    // An update names nested as a whole and so replaces that map, unlike the merge above.
    EXPECT_EQ(update[QStringLiteral("updateMask")][QStringLiteral("fieldPaths")].toArray(),
              (QJsonArray{QStringLiteral("nested"), QStringLiteral("`odd key`"),
                          QStringLiteral("title")}));
    // This condition makes the server refuse an update of a missing document instead of creating
    // it.
    EXPECT_TRUE(update[QStringLiteral("currentDocument")][QStringLiteral("exists")].toBool());

    EXPECT_EQ(Write::remove(QStringLiteral("c/d")).toJson(kRoot),
              (QJsonObject{{QStringLiteral("delete"), QString(kRoot + QStringLiteral("/c/d"))}}));
}

TEST(FirestoreWriteTest, RefusesPathsThatCouldLeaveTheirPlace) {
    // The paths are a collection instead of a document, one with a step upwards, one with an empty
    // segment, an empty path and one ending in a single dot. The last has the right number of
    // segments, so the dot alone must cause the refusal.
    for (const char* path :
         {"sync/u/tasks", "sync/u/tasks/../x", "sync//tasks/k", "", "sync/u/tasks/."}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(Write::remove(QString::fromUtf8(path)).toJson(kRoot), std::invalid_argument);
    }
    // An element of an array has no field path that a transform could name, so the write is
    // refused as a whole.
    EXPECT_THROW(Write::set(QStringLiteral("a/b"),
                            {{QStringLiteral("list"),
                              FirestoreValue(FirestoreArray{FirestoreValue::serverTimestamp()})}})
                     .toJson(kRoot),
                 std::invalid_argument);
}

TEST(FirestoreQueryTest, ACursorAfterADocumentOrdersByNameAsWell) {
    // The cursor takes both its values from this snapshot: the time from the data and the name
    // from the path.
    DocumentSnapshot last;
    last.path = QStringLiteral("sync/u/tasks/k9");
    last.exists = true;
    last.data = {{QStringLiteral("updatedAt"), Timestamp{10, 0}}};
    const QJsonObject q =
        Query(QStringLiteral("sync/u/tasks"))
            .where(QStringLiteral("updatedAt"), Query::Op::greater, Timestamp{5, 0})
            .orderBy(QStringLiteral("updatedAt"))
            .startAfterDocument(last)
            .limit(300)
            .toStructuredQuery(kRoot);
    // The cursor adds __name__ to the order and the full name of k9 to its values, so documents
    // that share the time 10 continue after k9. With before set to false the page starts behind
    // that position. The filter on time 5 stays in place beside the cursor.
    EXPECT_EQ(q, json(R"({
        "from": [{"collectionId": "tasks"}],
        "where": {"fieldFilter": {"field": {"fieldPath": "updatedAt"}, "op": "GREATER_THAN",
                                  "value": {"timestampValue": "1970-01-01T00:00:05.000000000Z"}}},
        "orderBy": [{"field": {"fieldPath": "updatedAt"}, "direction": "ASCENDING"},
                    {"field": {"fieldPath": "__name__"}, "direction": "ASCENDING"}],
        "startAt": {"values": [{"timestampValue": "1970-01-01T00:00:10.000000000Z"},
                               {"referenceValue": "projects/demo-p/databases/(default)/documents/sync/u/tasks/k9"}],
                    "before": false},
        "limit": 300})"));

    const Query top(QStringLiteral("collaborations"));
    // A top-level collection has an empty parent path; for a deeper one it is the document above
    // the collection.
    EXPECT_EQ(top.parentPath(), QString());
    EXPECT_EQ(Query(QStringLiteral("sync/u/tasks")).parentPath(), QStringLiteral("sync/u"));
    // Two segments name a document, and a query needs a collection, whose path has an odd number
    // of them.
    EXPECT_THROW(Query(QStringLiteral("sync/u")), std::invalid_argument);
}

}  // namespace
}  // namespace brevola::cloud
