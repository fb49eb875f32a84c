// The note page: what it writes and when, the colour sheet, speech, pasted pictures, the
// toolbar handle, and a body that does not decode.
#include "helpers/color_extensions.h"
#include "services/images/image_storage.h"
#include "shell/app_lifecycle.h"
#include "shell/window_leaving.h"
#include "tests/app/notes/notes_fixture.h"
#include "tests/support/wait_until.h"
#include "views/notes/note_canvas_picker.h"
#include "views/notes/note_delta.h"
#include "views/notes/note_item_delegate.h"
#include "views/notes/note_text_edit.h"

#include <QClipboard>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

using NoteScreenTest = NotesTest;

// Leaves the page with the Escape key, which also makes it store what has changed. The tests open
// a new page afterwards and do not use the old pointer again.
void leave(NoteScreen* page) {
    QTest::keyClick(page, Qt::Key_Escape);
}

TEST_F(NoteScreenTest, WritesOnlyWhatChangedAndOnlyWhenLeavingOrSaving) {
    NoteModel n = note(QStringLiteral("Plan"));
    n.delta = QStringLiteral(R"([{"insert":"body\n"}])");
    // add returns the note with its id, which the database reads below need.
    n = add(n);
    // A write would put the page's title back over this one.
    const auto sneak = [&] {
        // Changes the row behind the page's back. As long as the title is still "outside", the
        // page has not written the note.
        query(db(), QStringLiteral("UPDATE notes SET title = 'outside' WHERE id = %1").arg(*n.id));
    };

    NoteScreen* page = openPage(n);
    sneak();
    leave(page);
    // A write that must not happen cannot be waited for. Settling first gives a late one the
    // chance to show before the check.
    settle();
    EXPECT_EQ(stored(*n.id, QStringLiteral("title")), QStringLiteral("outside"));

    // The body changed and changed back: nothing.
    page = openPage(n);
    // The text ends as it began, so the page has to compare contents. Remembering merely that a
    // key was pressed would cause a write here.
    typeInto(page->editor(), QStringLiteral("x"));
    QTest::keyClick(page->editor(), Qt::Key_Backspace);
    leave(page);
    settle();
    EXPECT_EQ(stored(*n.id, QStringLiteral("title")), QStringLiteral("outside"));

    // Only the title: written after the page has gone.
    page = openPage(n);
    page->titleField()->setText(QStringLiteral("Plan B"));
    leave(page);
    // The write may finish after the page is gone, so the title is polled and not read once.
    EXPECT_TRUE(eventually(
        [&] { return stored(*n.id, QStringLiteral("title")) == QStringLiteral("Plan B"); }));

    // Save writes the change, a second Save nothing, and both say "Saved".
    page = openPage(scope->notes().state().first());
    page->titleField()->setText(QStringLiteral("Plan C"));
    click(page->saveChip());
    EXPECT_EQ(snackbarTitle(), QStringLiteral("Saved"));
    EXPECT_TRUE(eventually(
        [&] { return stored(*n.id, QStringLiteral("title")) == QStringLiteral("Plan C"); }));
    // Again sets a title that a further write would replace, this time while the page stays open.
    sneak();
    // The first message is cleared away, otherwise the next check could find it still showing and
    // pass without a second one.
    snackbars->clearSnackBars();
    settle();
    click(page->saveChip());
    EXPECT_EQ(snackbarTitle(), QStringLiteral("Saved"));
    EXPECT_EQ(stored(*n.id, QStringLiteral("title")), QStringLiteral("outside"));
}

// Neighbouring texts of the same attributes read as one operation.
QJsonArray joined(const QString& body) {
    QJsonArray out;
    // Typing may split a text into several operations that mean the same. Both sides of a
    // comparison go through this function, so "X" followed by "Heading" equals "XHeading" when
    // their attributes are the same.
    for (const QJsonValue& value : QJsonDocument::fromJson(body.toUtf8()).array()) {
        QJsonObject op = value.toObject();
        // The insert of a picture or video is an object and not a text, so it is appended as it is
        // and also ends a run of texts.
        if (!out.isEmpty() && op.value("insert").isString()) {
            QJsonObject last = out.last().toObject();
            // A missing attributes entry reads as an empty object, so two plain texts count as
            // equal here.
            if (last.value("insert").isString() &&
                last.value("attributes").toObject() == op.value("attributes").toObject()) {
                last["insert"] =
                    QString(last.value("insert").toString() + op.value("insert").toString());
                // last is a copy of the array's element, so the longer text has to be put back.
                out[out.size() - 1] = last;
                continue;
            }
        }
        out.append(op);
    }
    return out;
}

TEST_F(NoteScreenTest, StoredBodiesComeBackAttributeForAttribute) {
    // afterTypingXFirst is the whole body expected once an X has been typed at its very start. The
    // rest must be the same as in body.
    struct Case {
        const char* body;
        const char* afterTypingXFirst;
    };
    // The bodies cover attributes of lines, attributes of texts, nested lists and embedded
    // objects. The third one also holds "bold": false and an attribute named custom, which change
    // nothing that can be seen. They must come back too, so the attributes cannot be rebuilt from
    // the look of the text alone.
    const Case cases[] = {
        {R"([{"insert":"Heading"},{"insert":"\n","attributes":{"header":1}},{"insert":"quoted"},)"
         R"({"insert":"\n","attributes":{"blockquote":true}},{"insert":"bold","attributes":)"
         R"({"bold":true}},{"insert":" and serif","attributes":{"font":"serif"}},)"
         R"({"insert":"\n"}])",
         R"([{"insert":"XHeading"},{"insert":"\n","attributes":{"header":1}},)"
         R"({"insert":"quoted"},{"insert":"\n","attributes":{"blockquote":true}},)"
         R"({"insert":"bold","attributes":{"bold":true}},{"insert":" and serif",)"
         R"("attributes":{"font":"serif"}},{"insert":"\n"}])"},
        {R"([{"insert":"let x"},{"insert":"\n","attributes":{"code-block":true}},)"
         R"({"insert":"middle"},{"insert":"\n","attributes":{"align":"center"}},)"
         R"({"insert":"deep"},{"insert":"\n","attributes":{"indent":2}},{"insert":"שלום"},)"
         R"({"insert":"\n","attributes":{"direction":"rtl","align":"right"}}])",
         R"([{"insert":"Xlet x"},{"insert":"\n","attributes":{"code-block":true}},)"
         R"({"insert":"middle"},{"insert":"\n","attributes":{"align":"center"}},)"
         R"({"insert":"deep"},{"insert":"\n","attributes":{"indent":2}},{"insert":"שלום"},)"
         R"({"insert":"\n","attributes":{"direction":"rtl","align":"right"}}])"},
        {R"([{"insert":"Big","attributes":{"size":18,"font":"monospace"}},{"insert":" red",)"
         R"("attributes":{"color":"#FF0000"}},{"insert":" mono","attributes":{"code":true}},)"
         R"({"insert":"2","attributes":{"script":"super"}},{"insert":"site","attributes":)"
         R"({"link":"https://example.org","underline":true}},{"insert":" odd","attributes":)"
         R"({"bold":false,"custom":"kept"}},{"insert":"\n"}])",
         R"([{"insert":"XBig","attributes":{"size":18,"font":"monospace"}},{"insert":" red",)"
         R"("attributes":{"color":"#FF0000"}},{"insert":" mono","attributes":{"code":true}},)"
         R"({"insert":"2","attributes":{"script":"super"}},{"insert":"site","attributes":)"
         R"({"link":"https://example.org","underline":true}},{"insert":" odd","attributes":)"
         R"({"bold":false,"custom":"kept"}},{"insert":"\n"}])"},
        {R"([{"insert":"one"},{"insert":"\n","attributes":{"list":"ordered"}},)"
         R"({"insert":"one.a"},{"insert":"\n","attributes":{"list":"ordered","indent":1}},)"
         R"({"insert":"two"},{"insert":"\n","attributes":{"list":"ordered"}},)"
         R"({"insert":"todo"},{"insert":"\n","attributes":{"list":"unchecked"}}])",
         R"([{"insert":"Xone"},{"insert":"\n","attributes":{"list":"ordered"}},)"
         R"({"insert":"one.a"},{"insert":"\n","attributes":{"list":"ordered","indent":1}},)"
         R"({"insert":"two"},{"insert":"\n","attributes":{"list":"ordered"}},)"
         R"({"insert":"todo"},{"insert":"\n","attributes":{"list":"unchecked"}}])"},
        {R"([{"insert":"see "},{"insert":{"video":"https://example.org/v.mp4"}},)"
         R"({"insert":"\n"},{"insert":{"image":"image-file-1.png"},"attributes":)"
         R"({"width":"120"}},{"insert":{"formula":"e=mc^2"}},{"insert":"\n"}])",
         R"([{"insert":"Xsee "},{"insert":{"video":"https://example.org/v.mp4"}},)"
         R"({"insert":"\n"},{"insert":{"image":"image-file-1.png"},"attributes":)"
         R"({"width":"120"}},{"insert":{"formula":"e=mc^2"}},{"insert":"\n"}])"},
    };
    for (const Case& c : cases) {
        const QString body = QString::fromUtf8(c.body);
        SCOPED_TRACE(body.toStdString());
        NoteModel n = note(QStringLiteral("Kept"));
        n.delta = body;
        n = add(n);

        leave(openPage(n));
        settle();
        // The stored text is compared character by character, not as JSON. Merely opening and
        // leaving must not even reorder its keys.
        EXPECT_EQ(stored(*n.id, QStringLiteral("delta")), body)
            << "an untouched note is not written";

        NoteScreen* page = openPage(n);
        // At the start the typed letter takes on the attributes of the text after it, so the third
        // body expects "XBig" with the same size and font.
        page->editor()->moveCursor(QTextCursor::Start);
        typeInto(page->editor(), QStringLiteral("X"));
        leave(page);
        // Waits until the row differs from the old body. Comparing at once could read it before
        // the write is done.
        ASSERT_TRUE(eventually([&] { return stored(*n.id, QStringLiteral("delta")) != body; }));
        // The order of keys and the splitting of texts may differ after an edit. The attributes,
        // the embedded objects and their order may not.
        EXPECT_EQ(joined(stored(*n.id, QStringLiteral("delta"))),
                  joined(QString::fromUtf8(c.afterTypingXFirst)))
            << stored(*n.id, QStringLiteral("delta")).toStdString();
    }
}

TEST_F(NoteScreenTest, AVideoShowsAsALinkWithItsAddress) {
    NoteModel n = note(QStringLiteral("Clip"));
    n.delta = QStringLiteral(R"([{"insert":{"video":"https://example.org/v.mp4"}},)"
                             R"({"insert":"\n"}])");
    NoteScreen* page = openPage(add(n));
    const QTextDocument* document = page->editor()->document();
    // The editor shows the address as ordinary text in place of the video object.
    EXPECT_EQ(document->toPlainText(), QStringLiteral("https://example.org/v.mp4"));
    // QTextCursor needs a document it may change. The cast is there for its constructor; this
    // cursor is used for reading only.
    QTextCursor at(const_cast<QTextDocument*>(document));
    // Position 3 lies inside the address, and charFormat describes the character before it. That
    // character has to be a link and not an image.
    at.setPosition(3);
    EXPECT_EQ(at.charFormat().anchorHref(), QStringLiteral("https://example.org/v.mp4"));
    EXPECT_FALSE(at.charFormat().isImageFormat());

    // Text typed after it is the user's own, not part of the address.
    page->editor()->moveCursor(QTextCursor::End);
    typeInto(page->editor(), QStringLiteral(" nice"));
    const QJsonArray ops = QJsonDocument::fromJson(encodeDelta(*document).toUtf8()).array();
    // The video is written back as one object although the document holds its address as text. The
    // typed words get their own operation together with the closing newline.
    ASSERT_EQ(ops.size(), 2);
    EXPECT_EQ(ops[0].toObject().value("insert").toObject().value("video").toString(),
              QStringLiteral("https://example.org/v.mp4"));
    EXPECT_EQ(ops[1].toObject().value("insert").toString(), QStringLiteral(" nice\n"));
}

TEST_F(NoteScreenTest, ClosingTheWindowStoresTheLastEdit) {
    NoteModel n = note(QStringLiteral("Draft"));
    n.delta = QStringLiteral(R"([{"insert":"body\n"}])");
    n = add(n);
    NoteScreen* page = openPage(n);
    // Both the title and the body are changed, and neither is saved before the window closes.
    page->titleField()->setText(QStringLiteral("Final"));
    page->editor()->moveCursor(QTextCursor::End);
    typeInto(page->editor(), QStringLiteral(" more"));
    // Clears earlier messages, so the last check sees only what closing the window brings up.
    snackbars->clearSnackBars();
    AppLifecycle lifecycle;
    lifecycle.watch(window.get());
    // The callback lets the open pages store their edits when the window is about to close. It has
    // to be set before close is called.
    lifecycle.setLeaving([this] { return leavePagesWithWindow(nav); });
    window->close();
    // The reads below do not poll. By the time the window is hidden, the edit must already be in
    // the database.
    ASSERT_TRUE(eventually([&] { return !window->isVisible(); }));
    EXPECT_EQ(stored(*n.id, QStringLiteral("title")), QStringLiteral("Final"));
    EXPECT_EQ(stored(*n.id, QStringLiteral("delta")),
              QStringLiteral(R"([{"insert":"body more\n"}])"));
    // Storing on the way out is silent, unlike the Save button.
    EXPECT_TRUE(snackbarTitle().isEmpty());
}

TEST_F(NoteScreenTest, TheColourSheetStoresTheColourAndTheUndoGoesBack) {
    NoteModel n = add(note(QStringLiteral("Tinted")));
    NoteScreen* page = openPage(n);
    // Nothing has been changed yet, so there is no colour to go back to.
    EXPECT_FALSE(page->undoColourButton()->isVisible());

    click(page->paletteButton());
    // The sheet is the top page of the navigator, so the picker is looked up there and not in the
    // note page.
    auto* canvas = nav->top()->findChild<NoteCanvasPicker*>();
    ASSERT_NE(canvas, nullptr);
    // Chip 0 stands for no colour, so chip 3 is the swatch with index 2.
    click(canvas->chips().at(3));
    const QString swatch = colorToHex(NoteCanvasPicker::swatches(Themes::tokens()).at(2));
    // The page takes the colour at once, before the sheet is saved, and the undo button appears
    // with it.
    EXPECT_EQ(page->canvasColour(), swatch) << "the page re-colours behind the sheet";
    EXPECT_TRUE(page->undoColourButton()->isVisible());
    click(nav->top()->findChild<QPushButton*>(QStringLiteral("noteColourSave")));
    EXPECT_TRUE(eventually([&] { return stored(*n.id, QStringLiteral("canvaColor")) == swatch; }));

    click(page->paletteButton());
    click(nav->top()->findChild<QPushButton*>(QStringLiteral("noteColourClear")));
    // Clearing stores an empty text and hides the undo button, so the next part starts again from
    // a note without a colour.
    EXPECT_TRUE(eventually([&] { return stored(*n.id, QStringLiteral("canvaColor")).isEmpty(); }));
    EXPECT_FALSE(page->undoColourButton()->isVisible());

    click(page->paletteButton());
    click(nav->top()->findChild<NoteCanvasPicker*>()->chips().at(1));
    nav->maybePop();  // dismissed: the colour is stored all the same
    settle();
    // A colour is stored as eight hex digits, in the form FF102030. The length is enough to tell
    // it from the empty text.
    EXPECT_TRUE(
        eventually([&] { return stored(*n.id, QStringLiteral("canvaColor")).size() == 8; }));
    // Undo returns to the state from before the last sheet, here no colour. It stores that as well
    // and hides itself again.
    click(page->undoColourButton());
    EXPECT_TRUE(eventually([&] { return stored(*n.id, QStringLiteral("canvaColor")).isEmpty(); }));
    EXPECT_FALSE(page->undoColourButton()->isVisible());
}

TEST_F(NoteScreenTest, SpeechAndPastedPicturesGoIntoTheBody) {
    NoteModel n = add(note(QStringLiteral("Voice")));
    NoteScreen* page = openPage(n);
    page->onSpeech(QStringLiteral("hello"));
    // The spoken text is put in with a space in front of it, even when the body is empty.
    EXPECT_EQ(page->editor()->toPlainText(), QStringLiteral(" hello"));

    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    auto* mime = new QMimeData;
    mime->setImageData(image);
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(mime);
    page->editor()->setFocus();
    page->editor()->moveCursor(QTextCursor::End);
    page->editor()->paste();
    // The picture may arrive in the text some time after paste returns. The test waits for its
    // name before leaving, since the page can store only what the editor holds.
    ASSERT_TRUE(eventually(
        [&] { return page->editor()->toHtml().contains(QStringLiteral("image-file-")); }));
    leave(page);
    ASSERT_TRUE(eventually([&] {
        return stored(*n.id, QStringLiteral("delta")).contains(QStringLiteral("image-file-"));
    }));
    const QJsonArray ops =
        QJsonDocument::fromJson(stored(*n.id, QStringLiteral("delta")).toUtf8()).array();
    QString name;
    // Text operations have a string as insert. The picture is the one whose insert is an object,
    // and its file name stands under image.
    for (const QJsonValue& op : ops)
        if (op.toObject().value("insert").isObject())
            name = op.toObject().value("insert").toObject().value("image").toString();
    // The body holds a bare file name without a folder, so the check below joins it to the folder
    // of the image storage.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^image-file-\\d+\\.png$")).match(name).hasMatch())
        << name.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(ImageStorage::folder()).filePath(name)));
}

TEST_F(NoteScreenTest, TheHandleTogglesOnATapAndFollowsLongDrags) {
    NoteScreen* page = openPage(add(note(QStringLiteral("Tools"))));
    // The numbers passed to the handle are pointer positions, and smaller ones lie further up.
    // What the handle does depends on the distance from the press.
    ToolbarHandle* handle = page->handle();
    ASSERT_TRUE(page->toolbarShown());
    handle->pointerDown(100);
    // The distance of 15 is too far for a tap and too short for a drag that counts, so the toolbar
    // stays as it is.
    handle->pointerMove(115);
    handle->pointerUp(115);
    EXPECT_TRUE(page->toolbarShown()) << "a drag of 15 does nothing";
    handle->pointerDown(100);
    // The distance of 5 still counts as a tap, so the toolbar, shown until now, is hidden.
    handle->pointerUp(105);
    EXPECT_FALSE(page->toolbarShown()) << "a tap toggles";
    handle->pointerDown(100);
    // The pointer has moved up by 30, past the limit of 20. The toolbar shows during the move and
    // does not wait for the release.
    handle->pointerMove(70);
    EXPECT_TRUE(page->toolbarShown()) << "up by more than 20 shows it";
    // The release after a long drag must not count as a tap too, or it would hide the toolbar
    // again.
    handle->pointerUp(70);
    EXPECT_TRUE(page->toolbarShown());
}

TEST_F(NoteScreenTest, ABodyThatDoesNotDecodeOpensEmptyAndTheCardShowsNoPreview) {
    NoteModel n = note(QStringLiteral("Broken"));
    // This is no valid JSON, so decoding it fails and leaves an empty document.
    n.delta = QStringLiteral("{oops");
    n = add(n);
    RecordListModel<NoteModel> model;
    NoteItemDelegate delegate(&model);
    // A body that does not decode gives a null preview, so a caller has to check for it.
    EXPECT_EQ(delegate.preview(n), nullptr);
    NoteModel fine = n;
    // fine has the same id as n. The preview must therefore depend on the body: a null remembered
    // for the id alone would be returned here.
    fine.delta = QStringLiteral(R"([{"insert":"ok\n"}])");
    ASSERT_NE(delegate.preview(fine), nullptr);
    EXPECT_EQ(delegate.preview(fine)->toPlainText(), QStringLiteral("ok"));

    NoteScreen* page = openPage(n);
    // The page opens all the same, with an empty editor that can be typed into.
    EXPECT_TRUE(page->editor()->document()->isEmpty());
    typeInto(page->editor(), QStringLiteral("new"));
    leave(page);
    settle();
    // Typing replaces the unreadable body for good: what is stored now is the new text alone, in
    // valid form.
    EXPECT_EQ(stored(*n.id, QStringLiteral("delta")), QStringLiteral(R"([{"insert":"new\n"}])"));
}

}  // namespace
}  // namespace brevola::test
