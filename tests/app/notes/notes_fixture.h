#pragma once
// The notes screens over the editor sheets' fixture (a database file and preferences in a
// temporary folder, the image folder, fake notifications and AI, a fake scheduler, the
// snackbar host and one navigator), with the undo snackbar of deletions and helpers to
// store notes and open the section and the note page.

#include "tests/app/task_screen/sheet_fixture.h"
#include "tests/support/wait_until.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/notes_notifier.h"
#include "views/home_pages/sections.h"
#include "views/notes/note_screen.h"
#include "views/notes/notes_grid.h"
#include "views/notes/notes_screen.h"
#include "widgets/snackbar_undo_prompt.h"

#include <QPushButton>

namespace brevola::test {

class NotesTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        scope->setUndoPrompt(std::make_shared<SnackbarUndoPrompt>());
        test::waitFor(scope->notes().loadNotes());
    }
    void TearDown() override {
        window.reset();
        test::waitFor(scope->notes().loadNotes());
        test::waitFor(scope->categories().loadCategories());
        SheetTest::TearDown();
    }

    static NoteModel note(QString title, qint64 order = 0, DateTime date = DateTime(2024, 1, 1)) {
        NoteModel n;
        n.title = std::move(title);
        n.date = date;
        n.order = order;
        return n;
    }
    NoteModel add(NoteModel n) {
        test::waitFor(scope->notes().addNote(n));
        settle();
        return scope->notes().state().last();
    }
    NotesScreen* showSection() {
        auto* screen = static_cast<NotesScreen*>(makeSectionScreen(1, scope.get()));
        nav->replace(screen, {.name = QStringLiteral("/")});
        settle();
        return screen;
    }
    NoteScreen* openPage(const NoteModel& n) {
        auto* page = new NoteScreen(scope.get(), n);
        nav->open(page, {.name = QStringLiteral("noteScreen"), .popDisabled = true});
        settle();
        advance(NoteScreen::kLoadingMs);
        return page;
    }
    void advance(int ms) {
        time.advance(std::chrono::milliseconds(ms));
        settle();
    }
    QString stored(qint64 id, const QString& column) {
        const auto rows =
            query(db(), QStringLiteral("SELECT %1 FROM notes WHERE id = %2").arg(column).arg(id));
        if (rows.isEmpty())
            return QStringLiteral("<none>");
        const QVariant value = rows.first().at(0);
        return value.isNull() ? QStringLiteral("<null>") : value.toString();
    }
    // Runs the loop until the condition holds (database writes finish on their own thread).
    bool eventually(const std::function<bool()>& condition) {
        return waitUntil([&] {
            settle();
            return condition();
        });
    }
    QList<QString> shownTitles(Notes* grid) {
        QList<QString> out;
        for (const NoteModel& n : grid->model()->records()) out << n.title;
        return out;
    }
    void press(QWidget* w, int key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(w, Qt::Key(key), mods);
        settle();
    }
};

}  // namespace brevola::test
