// The stored form of a note's body: what the editor writes reads back to the same text, a
// text that is not an operation list leaves the document empty, and the editor's formats
// come out as the attributes other devices read.
#include "views/notes/note_delta.h"
#include "tests/support/fake_scheduler_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

namespace brevola {
namespace {

// Decodes a body into a new document and encodes that document again. A failed decode is recorded
// but does not stop the function, so the caller then compares whatever the document holds.
QString roundTrip(const QString& body) {
    QTextDocument document;
    EXPECT_TRUE(decodeDelta(body, &document)) << body.toStdString();
    return encodeDelta(document);
}

TEST(NoteDelta, BodiesReadBackToTheSameText) {
    // The attributes of a line sit on the newline that ends it: "first" is a plain text, and the
    // "\n" after it carries the ordered list. The bodies are already in the encoder's form, with
    // neighbouring plain texts joined, such as "after\n", and a newline at the end.
    const char* bodies[] = {
        R"([{"insert":"\n"}])",
        R"([{"insert":"Hello world\n"}])",
        R"([{"insert":"one\ntwo\n\nfour\n"}])",
        R"([{"insert":"a "},{"attributes":{"bold":true},"insert":"bold"},{"insert":" and "},)"
        R"({"attributes":{"italic":true,"underline":true},"insert":"both"},{"insert":"\n"}])",
        R"([{"attributes":{"strike":true},"insert":"gone"},{"insert":" "},)"
        R"({"attributes":{"size":"large"},"insert":"big"},{"insert":"\n"}])",
        R"([{"attributes":{"color":"#ff0000","background":"#00ff00"},"insert":"red"},)"
        R"({"insert":"\n"}])",
        R"([{"attributes":{"link":"https://example.org"},"insert":"site"},{"insert":"\n"}])",
        R"([{"insert":"first"},{"attributes":{"list":"ordered"},"insert":"\n"},{"insert":"second"},)"
        R"({"attributes":{"list":"ordered"},"insert":"\n"},{"insert":"after\n"}])",
        R"([{"insert":"dot"},{"attributes":{"list":"bullet"},"insert":"\n"},{"insert":"done"},)"
        R"({"attributes":{"list":"checked"},"insert":"\n"},{"insert":"open"},)"
        R"({"attributes":{"list":"unchecked"},"insert":"\n"}])",
        R"([{"insert":"pic "},{"insert":{"image":"image-file-1700000000000.png"}},{"insert":"\n"}])",
        R"([{"insert":{"video":"https://example.org/v.mp4"}},{"insert":"\n"}])",
    };
    for (const char* body : bodies) {
        const QString text = QString::fromUtf8(body);
        const QJsonDocument expected = QJsonDocument::fromJson(text.toUtf8());
        // Two texts that both fail to parse would compare as equal empty documents. This check
        // makes sure that a mistyped body cannot pass that way.
        ASSERT_TRUE(expected.isArray()) << body;
        // Parsed documents are compared, so spaces and the order of keys within an object do not
        // matter.
        EXPECT_EQ(QJsonDocument::fromJson(roundTrip(text).toUtf8()), expected) << body;
    }
}

TEST(NoteDelta, TextsThatAreNoOperationListLeaveAnEmptyDocument) {
    // Each text fails at another depth: no JSON at all, an object in place of the array, an
    // operation that is a number, one without insert, an insert that is a number, and attributes
    // given as an array.
    const char* bad[] = {
        "not json",           "{\"insert\":\"x\"}", "[1]",
        "[{\"text\":\"x\"}]", "[{\"insert\":3}]",   "[{\"insert\":\"x\",\"attributes\":[]}]"};
    for (const char* text : bad) {
        QTextDocument document;
        // The old text shows that a failed decode also empties the document and does not leave the
        // previous body in it.
        document.setPlainText(QStringLiteral("old"));
        EXPECT_FALSE(decodeDelta(QString::fromUtf8(text), &document)) << text;
        EXPECT_TRUE(document.isEmpty()) << text;
        // An empty document is still written as one newline, never as an empty list.
        EXPECT_EQ(encodeDelta(document), QStringLiteral(R"([{"insert":"\n"}])"));
    }
    EXPECT_EQ(deltaPlainText(QStringLiteral("nonsense")), QString());
}

TEST(NoteDelta, EditorFormatsBecomeAttributes) {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Bold"), bold);
    // The empty format is passed explicitly. Without it the text would take over the bold format
    // at the cursor.
    cursor.insertText(QStringLiteral(" plain"), QTextCharFormat());
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("item"));
    // createList puts the current block, the one with "item", into a new list. The disc style is
    // what comes out as bullet below.
    cursor.createList(QTextListFormat::ListDisc);
    insertImageEmbed(cursor, QStringLiteral("image-file-5.png"));
    const QJsonArray ops = QJsonDocument::fromJson(encodeDelta(document).toUtf8()).array();
    // The four operations are the bold text, the plain text, the picture and the closing newline.
    // The newline between the blocks has no attributes, so it joins its neighbours to "
    // plain\nitem", while the last one carries the list and stays apart.
    ASSERT_EQ(ops.size(), 4);
    EXPECT_EQ(ops[0].toObject().value("insert").toString(), QStringLiteral("Bold"));
    EXPECT_TRUE(ops[0].toObject().value("attributes").toObject().value("bold").toBool());
    EXPECT_EQ(ops[1].toObject().value("insert").toString(), QStringLiteral(" plain\nitem"));
    EXPECT_EQ(ops[2].toObject().value("insert").toObject().value("image").toString(),
              QStringLiteral("image-file-5.png"));
    EXPECT_EQ(ops[3].toObject().value("insert").toString(), QStringLiteral("\n"));
    EXPECT_EQ(ops[3].toObject().value("attributes").toObject().value("list").toString(),
              QStringLiteral("bullet"));
    // The plain text leaves out the picture and the newline at the end.
    EXPECT_EQ(deltaPlainText(encodeDelta(document)), QStringLiteral("Bold plain\nitem"));
}

TEST(NoteDelta, EditingAFormatKeepsTheStoredAttributesBesideIt) {
    QTextDocument document;
    ASSERT_TRUE(
        decodeDelta(QStringLiteral(R"([{"insert":"both","attributes":{"bold":true,"font":"serif",)"
                                   R"("color":"#FF0000","small":true}},{"insert":"\n"}])"),
                    &document));
    QTextCursor cursor(&document);
    // The whole block is selected so that the merge reaches all of "both".
    cursor.select(QTextCursor::BlockUnderCursor);
    QTextCharFormat change;
    change.setFontWeight(QFont::Normal);
    change.setForeground(QColor(0, 255, 0));
    // Merging changes just the properties set in change, the weight and the text colour. Setting
    // the format instead would drop everything else stored with the text.
    cursor.mergeCharFormat(change);
    const QJsonArray ops = QJsonDocument::fromJson(encodeDelta(document).toUtf8()).array();
    ASSERT_EQ(ops.size(), 2);
    // Normal weight removes bold altogether, while font and small come through untouched. The new
    // colour is written in lower case.
    EXPECT_EQ(ops[0].toObject().value("attributes").toObject(),
              (QJsonObject{{"font", "serif"}, {"color", "#00ff00"}, {"small", true}}));
}

}  // namespace
}  // namespace brevola
