/*
 * Builds the editor page of one shared note and carries its edits to the session's store. What the
 * viewer may do comes from rights(), worked out from the tab and the current _record;
 * applyRights() turns it into read-only fields and hidden controls, and save() and
 * setReceiverCanEdit() test it again before writing. _record keeps the title and text as opened,
 * for _hasChanges() to compare with the widgets. Back and Escape go through leavePage(), deletion
 * through deleteOrLeave(), and both end in close().
 */
#include "views/collaborate/collaborate_note_screen.h"

#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "shell/run_while_alive.h"
#include "themes/themes.h"
#include "views/collaborate/collaborate_common.h"
#include "views/notes/note_delta.h"
#include "views/notes/note_link_sheet.h"
#include "views/task_screen/close_own_route.h"
#include "widgets/app_snackbar.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace brevola {
namespace {

constexpr int kMaxWidth = 550;
constexpr int kSizeProperty = QTextFormat::UserProperty + 1;  // the body format's "size"

// With no selection the format goes to the word the cursor is in. textCursor() returns a copy, so
// selecting that word here neither moves the visible cursor nor leaves a selection behind.
void mergeFormat(QTextEdit* editor, const QTextCharFormat& format) {
    QTextCursor cursor = editor->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    // The editor's own typing format changes as well, so text typed next carries it even where
    // there was no word to format.
    editor->mergeCurrentCharFormat(format);
}

}  // namespace

CollaborateNoteScreen::CollaborateNoteScreen(std::shared_ptr<CollaborationSession> session,
                                             CollaborateModel record, int tabIndex, QWidget* parent)
    : Page(parent), _session(std::move(session)), _record(std::move(record)), _tabIndex(tabIndex) {
    setObjectName(QStringLiteral("collaborateNoteScreen"));
    setAutoFillBackground(true);
    const S s = currentTexts();
    const CollaborateRights r = rights();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    _back = collaborateIconButton(bar, u"arrow_back", collaborateNames::back());
    connect(_back, &QToolButton::clicked, this,
            [this] { runWhileAlive(this, leavePage(), QStringLiteral("shared note back")); });
    barRow->addWidget(_back);
    barRow->addStretch(1);
    _copy = collaborateIconButton(bar, u"content_copy", collaborateNames::copy());
    connect(_copy, &QToolButton::clicked, this,
            [this] { runWhileAlive(this, copyToOwnData(), QStringLiteral("shared note copy")); });
    barRow->addWidget(_copy);
    _remove = r.isSender ? collaborateIconButton(bar, u"delete", s.delete_())
                         : collaborateIconButton(bar, u"logout", collaborateNames::leave());
    connect(_remove, &QToolButton::clicked, this,
            [this] { runWhileAlive(this, deleteOrLeave(), QStringLiteral("shared note delete")); });
    barRow->addWidget(_remove);
    _save = new QPushButton(bar);
    _save->setObjectName(QStringLiteral("collaborateSave"));
    connect(_save, &QPushButton::clicked, this, [this] { save(); });
    barRow->addWidget(_save);
    outer->addWidget(bar);

    auto* centre = new QHBoxLayout;
    auto* content = new QWidget(this);
    content->setMaximumWidth(kMaxWidth);
    centre->addWidget(content);
    outer->addLayout(centre, 1);
    auto* column = new QVBoxLayout(content);
    _title = new QLineEdit(_record.title, content);
    _title->setObjectName(QStringLiteral("collaborateTitle"));
    column->addWidget(_title);
    _canEdit = new QCheckBox(content);
    // Set before the signal is connected, so showing the stored value does not call
    // setReceiverCanEdit().
    _canEdit->setChecked(_record.receiverCanEdit);
    _canEdit->setVisible(r.isSender);
    connect(_canEdit, &QCheckBox::toggled, this, [this](bool on) { setReceiverCanEdit(on); });
    column->addWidget(_canEdit);
    _editor = new QTextEdit(content);
    _editor->setObjectName(QStringLiteral("collaborateEditor"));
    _editor->setTabChangesFocus(true);
    _editor->setAcceptRichText(false);
    // An empty text leaves the new document as it is. Text that decodeDelta() rejects is put in as
    // plain text, so the note still shows its words.
    if (!_record.text.isEmpty() && !decodeDelta(_record.text, _editor->document()))
        _editor->setPlainText(_record.text);
    column->addWidget(_editor, 1);
    _toolbar = makeToolbar();
    outer->addWidget(_toolbar);
    applyRights();
    retranslate();
}

QWidget* CollaborateNoteScreen::makeToolbar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("collaborateToolbar"));
    auto* row = new QHBoxLayout(bar);
    row->addStretch(1);
    struct Tool {
        const char16_t* icon;
        const char* name;
        std::function<void()> apply;
    };
    const QList<Tool> tools = {
        {u"format_bold", "Bold",
         [this] {
             QTextCharFormat f;
             f.setFontWeight(_editor->fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
             mergeFormat(_editor, f);
         }},
        {u"format_italic", "Italic",
         [this] {
             QTextCharFormat f;
             f.setFontItalic(!_editor->fontItalic());
             mergeFormat(_editor, f);
         }},
        {u"format_underlined", "Underline",
         [this] {
             QTextCharFormat f;
             f.setFontUnderline(!_editor->fontUnderline());
             mergeFormat(_editor, f);
         }},
        {u"format_strikethrough", "Strikethrough",
         [this] {
             QTextCharFormat f;
             f.setFontStrikeOut(!_editor->currentCharFormat().fontStrikeOut());
             mergeFormat(_editor, f);
         }},
        {u"format_size", "Font size",
         [this] {
             // normal -> large -> huge -> small -> normal
             const QString now = _editor->currentCharFormat().stringProperty(kSizeProperty);
             // The step is read from the stored name, not from the font size. No name means
             // normal, so the first click gives large; after small the result is empty, which
             // stands for normal again.
             const QString next = now.isEmpty()                   ? QStringLiteral("large")
                                  : now == QLatin1String("large") ? QStringLiteral("huge")
                                  : now == QLatin1String("huge")  ? QStringLiteral("small")
                                                                  : QString();
             QTextCharFormat f;
             // Merging a format can add or replace properties but not remove them. The way back to
             // normal therefore takes the current format, clears the name and the point size, and
             // sets the result as a whole.
             if (next.isEmpty()) {
                 QTextCursor cursor = _editor->textCursor();
                 QTextCharFormat current = cursor.charFormat();
                 current.clearProperty(kSizeProperty);
                 current.clearProperty(QTextFormat::FontPointSize);
                 cursor.setCharFormat(current);
                 _editor->setCurrentCharFormat(current);
                 return;
             }
             const double px = next == QLatin1String("small")   ? 10
                               : next == QLatin1String("large") ? 20
                                                                : 28;
             f.setProperty(kSizeProperty, next);
             // Pixels become points at 96 pixels and 72 points to the inch: large is 20 px or 15
             // pt, huge 28 px or 21 pt, small 10 px or 7.5 pt.
             f.setFontPointSize(px * 0.75);
             mergeFormat(_editor, f);
         }},
        {u"link", "Link",
         [this] {
             runWhileAlive(this, editLink(QPointer<QTextEdit>(_editor)), QStringLiteral("link"));
         }},
    };
    for (const Tool& tool : tools) {
        QToolButton* b = collaborateIconButton(bar, tool.icon, QString::fromLatin1(tool.name));
        // connect() keeps its own copy of the function, so it outlives the local list; with this
        // as context the connection ends with the page.
        connect(b, &QToolButton::clicked, this, tool.apply);
        row->addWidget(b);
        _formatButtons << b;
    }
    row->addStretch(1);
    return bar;
}

// Must run again after a change of _record that rights() depends on. The fields become read-only
// rather than disabled, so their text can still be selected and copied.
void CollaborateNoteScreen::applyRights() {
    const bool canEdit = rights().canEdit;
    _title->setReadOnly(!canEdit);
    _editor->setReadOnly(!canEdit);
    _save->setVisible(canEdit);
    _toolbar->setVisible(canEdit);
}

void CollaborateNoteScreen::retranslate() {
    const S s = currentTexts();
    _title->setAccessibleName(s.noteTitle());
    _canEdit->setText(s.receiverCanEdit());
    _editor->setAccessibleName(s.notes());
    _save->setText(s.save());
}

void CollaborateNoteScreen::applyTheme(const ThemeTokens& t) {
    Page::applyTheme(t);
    setStyleSheet(
        QStringLiteral(
            "QWidget#%6{background:%1;}QLabel,QCheckBox{color:%2;}"
            "QLineEdit,QPlainTextEdit{background:%3;color:%2;border:1px solid %4;"
            "border-radius:%5px;}QLineEdit:focus,QPlainTextEdit:focus{border:2px solid %2;}")
            .arg(cssColour(t.background), cssColour(t.primary), cssColour(t.primaryAt(0.06)),
                 cssColour(t.primaryAt(0.3)))
            .arg(t.radius.medium)
            .arg(QStringLiteral("collaborateNoteScreen")));
    for (QToolButton* b : {_back, _copy, _remove}) styleCollaborateIconButton(b, t, t.primary);
    for (QToolButton* b : _formatButtons) styleCollaborateIconButton(b, t, t.primary);
    _title->setFont(t.font(TextRole::titleLarge));
    // Half the page's height at the moment the theme is applied, but at least 200: a height of 900
    // gives 450, one of 300 gives 200.
    _editor->setMinimumHeight(std::max(200, height() / 2));
    _editor->setStyleSheet(
        QStringLiteral("QTextEdit{background:%1;border:none;border-radius:%2px;}")
            .arg(cssColour(t.primaryAt(0.06)))
            .arg(t.radius.card));
    _save->setFont(t.font(TextRole::labelLarge));
    _save->setMinimumHeight(t.tap.minimum);
    _save->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:transparent;border:none;"
                                        "padding:4px 12px;}QPushButton:focus{border:2px solid %1;"
                                        "border-radius:%2px;}")
                             .arg(cssColour(t.primary))
                             .arg(t.radius.small));
}

QString CollaborateNoteScreen::delta() const {
    return encodeDelta(*_editor->document());
}

// save() leaves _record as it was, so a saved edit still counts as a change here and the page
// closes with true. The body is encoded only when the titles are equal.
bool CollaborateNoteScreen::_hasChanges() const {
    return _title->text() != _record.title || delta() != _record.text;
}

// Called on each toggle of the box. Only the sender of a note with an id gets through, and a value
// equal to the record's is dropped without a write.
void CollaborateNoteScreen::setReceiverCanEdit(bool canEdit) {
    if (!rights().isSender || !_record.id || canEdit == _record.receiverCanEdit)
        return;
    _session->store->setReceiverCanEdit(*_record.id, canEdit);
    // The local record has to follow the store: the check above and rights() both read it, and
    // applyRights() comes after it for that reason.
    _record = _record.copyWith(canEdit);
    applyRights();
}

// Takes the title and body as they stand in the widgets. Without edit rights or a record id it
// returns with no write and no message.
void CollaborateNoteScreen::save() {
    if (!rights().canEdit || !_record.id)
        return;
    _session->store->saveText(*_record.id, _title->text(), delta());
    AppSnackbar::show(currentTexts().saved(), {.type = SnackType::success});
}

// Copies what the page shows, unsaved edits included. The page may be destroyed during the wait,
// so the message depends on self.
QCoro::Task<void> CollaborateNoteScreen::copyToOwnData() {
    QPointer<CollaborateNoteScreen> self(this);
    auto copying = copyNoteToOwnData(_title->text(), delta());
    co_await std::move(copying);
    if (self)
        AppSnackbar::show(currentTexts().saved(), {.type = SnackType::success});
}

// A false result leaves the page open. After the wait self is tested first, since close() works on
// members of a page that may be gone.
QCoro::Task<void> CollaborateNoteScreen::deleteOrLeave() {
    QPointer<CollaborateNoteScreen> self(this);
    auto ending = deleteOrLeaveShare(QPointer<QWidget>(this), _session, _record, rights().isSender);
    const bool ended = co_await std::move(ending);
    if (ended && self)
        close(true);
}

// The question is put only to someone who may edit and has changes. Any answer but true closes the
// page without saving; without the right to edit it closes at once.
QCoro::Task<void> CollaborateNoteScreen::leavePage() {
    QPointer<CollaborateNoteScreen> self(this);
    if (_closing)
        co_return;
    if (rights().canEdit && _hasChanges()) {
        auto asking = askSaveChanges(QPointer<QWidget>(this));
        const bool saving = co_await std::move(asking);
        if (!self)
            co_return;
        if (saving)
            save();
    }
    close(_hasChanges());
}

// The flag is set just before the route is closed, so a second Back or a delete that finishes late
// cannot close it twice. With no navigator the flag stays clear, and a later call can still go
// through.
void CollaborateNoteScreen::close(bool result) {
    if (_closing || !navigator())
        return;
    _closing = true;
    closeOwnRoute(this, QVariant(result));
}

void CollaborateNoteScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        runWhileAlive(this, leavePage(), QStringLiteral("shared note back"));
        return;
    }
    Page::keyPressEvent(event);
}

}  // namespace brevola
