/*
 * Builds and runs the page for one shared record: a bar of actions above a scrolling column with
 * title, description, items and dates. The widgets are made once in the constructor, and rights
 * derived from the tab and the record then decide what can be edited or seen. Item changes and the
 * receiver's permission go to the store at once, while title and description wait for Save. Work
 * that has to wait for a dialog or the store runs as a coroutine and checks that the page still
 * exists before touching it again. Leaving passes a flag to the opener, which tells it whether to
 * reload.
 */
#include "views/collaborate/collaborate_detail_page.h"

#include "generated/current_texts.h"
#include "helpers/locale_formats.h"
#include "platform/services/url_launcher.h"
#include "shell/navigator.h"
#include "shell/run_while_alive.h"
#include "themes/themes.h"
#include "views/collaborate/collaborate_common.h"
#include "views/common/view_icons.h"
#include "views/task_screen/close_own_route.h"
#include "widgets/app_snackbar.h"
#include "widgets/generic_dialog.h"
#include "widgets/plain_text.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>

namespace brevola {
namespace {

// Upper limit for the content column. In a narrower window the column shrinks with it, because the
// scroll area resizes its holder to the viewport.
constexpr int kMaxWidth = 550;

// The icon is looked up by name, and the fixed code point steps in when the lookup finds nothing,
// so the dialog gets an icon either way.
MaterialIcon warningIcon() {
    return static_cast<MaterialIcon>(materialIconCodePoint(u"warning").value_or(0xe002));
}

}  // namespace

// Resolves to true only when Save is chosen. Cancel gives false, and so does a dialog that ends
// without an answer, because the empty optional falls back to false.
QCoro::Task<bool> askSaveChanges(QPointer<QWidget> context) {
    const S s = currentTexts();
    auto options = [s] {
        return DialogOptions<bool>{{s.save(), true}, {s.cancel(), false}};
    };
    auto asking = showGenericDialog<bool>(context, s.unsavedChanges(), s.doYouWantToSaveChanges(),
                                          warningIcon(), options);
    const std::optional<bool> answer = co_await std::move(asking);
    co_return answer.value_or(false);
}

// _items is copied from the member _record, not from the parameter, which has already been moved
// from by then. This relies on _record being declared before _items in the class. From here on
// _items is the working copy, while _record.items stays as it was on opening.
CollaborateDetailPage::CollaborateDetailPage(std::shared_ptr<CollaborationSession> session,
                                             CollaborateModel record, int tabIndex, QWidget* parent)
    : Page(parent),
      _session(std::move(session)),
      _record(std::move(record)),
      _tabIndex(tabIndex),
      _items(_record.items) {
    setObjectName(QStringLiteral("collaborateDetailPage"));
    setAutoFillBackground(true);
    const S s = currentTexts();
    const CollaborateRights r = rights();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("collaborateBar"));
    auto* barRow = new QHBoxLayout(bar);
    _back = collaborateIconButton(bar, u"arrow_back", collaborateNames::back());
    connect(_back, &QToolButton::clicked, this,
            [this] { runWhileAlive(this, leavePage(), QStringLiteral("shared item back")); });
    barRow->addWidget(_back);
    barRow->addStretch(1);
    _copy = collaborateIconButton(bar, u"content_copy", collaborateNames::copy());
    connect(_copy, &QToolButton::clicked, this,
            [this] { runWhileAlive(this, copyToOwnData(), QStringLiteral("shared item copy")); });
    barRow->addWidget(_copy);
    // One button serves both roles: the sender deletes the share for everyone concerned, a
    // receiver only leaves it. deleteOrLeave() makes the same choice from rights().isSender, so
    // icon and action agree.
    _remove = r.isSender ? collaborateIconButton(bar, u"delete", s.delete_())
                         : collaborateIconButton(bar, u"logout", collaborateNames::leave());
    connect(_remove, &QToolButton::clicked, this,
            [this] { runWhileAlive(this, deleteOrLeave(), QStringLiteral("shared item delete")); });
    barRow->addWidget(_remove);
    _save = new QPushButton(bar);
    _save->setObjectName(QStringLiteral("collaborateSave"));
    connect(_save, &QPushButton::clicked, this, [this] { save(); });
    barRow->addWidget(_save);
    outer->addWidget(bar);

    // The scroll area takes all the height left under the bar, so the actions stay in view while a
    // long item list scrolls.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget;
    auto* centre = new QHBoxLayout(holder);
    auto* content = new QWidget(holder);
    content->setMaximumWidth(kMaxWidth);
    centre->addWidget(content);
    scroll->setWidget(holder);
    outer->addWidget(scroll, 1);

    auto* column = new QVBoxLayout(content);
    _title = new QLineEdit(_record.title, content);
    _title->setObjectName(QStringLiteral("collaborateTitle"));
    column->addWidget(_title);
    _info = new QLabel(content);
    _info->setWordWrap(true);
    column->addWidget(_info);
    _canEdit = new QCheckBox(content);
    // The stored state is set before the signal is connected, so building the page does not call
    // setReceiverCanEdit().
    _canEdit->setChecked(_record.receiverCanEdit);
    _canEdit->setVisible(r.isSender);
    connect(_canEdit, &QCheckBox::toggled, this, [this](bool on) { setReceiverCanEdit(on); });
    column->addWidget(_canEdit);
    _text = new QPlainTextEdit(_record.text, content);
    _text->setObjectName(QStringLiteral("collaborateText"));
    _text->setMinimumHeight(200);
    // Tab moves on to the next control instead of being typed into the description, which keeps
    // the page usable from the keyboard.
    _text->setTabChangesFocus(true);
    // The type decides which parts show: a list hides the description, a note hides the item rows,
    // and a task shows both.
    _text->setVisible(_record.type != CollaborateType::list);
    column->addWidget(_text);
    _itemRows = new QWidget(content);
    _itemColumn = new QVBoxLayout(_itemRows);
    _itemColumn->setContentsMargins(0, 0, 0, 0);
    _itemRows->setVisible(_record.type != CollaborateType::note);
    column->addWidget(_itemRows);
    _addRow = new QWidget(content);
    auto* addLine = new QHBoxLayout(_addRow);
    addLine->setContentsMargins(0, 0, 0, 0);
    _addItem = new QLineEdit(_addRow);
    _addItem->setObjectName(QStringLiteral("collaborateAddItem"));
    connect(_addItem, &QLineEdit::returnPressed, this, [this] { addItem(); });
    addLine->addWidget(_addItem, 1);
    _addButton = collaborateIconButton(_addRow, u"add", collaborateNames::addItem());
    connect(_addButton, &QToolButton::clicked, this, [this] { addItem(); });
    addLine->addWidget(_addButton);
    column->addWidget(_addRow);
    _created = new QLabel(content);
    column->addWidget(_created);
    column->addStretch(1);

    // The widgets must all exist before these calls. Several were created without text or state
    // and get their captions, read-only flags and visibility here.
    rebuildItems();
    applyRights();
    retranslate();
}

// Brings the widgets in line with the current rights and items, so it has to run again whenever
// either changes. Ticking is not limited here, since it does not depend on canEdit. The row for
// adding needs at least one item: when the last one is removed it disappears, matching the check
// in addItem().
void CollaborateDetailPage::applyRights() {
    const CollaborateRights r = rights();
    _title->setReadOnly(!r.canEdit);
    _text->setReadOnly(!r.canEdit);
    _save->setVisible(r.canEdit);
    _addRow->setVisible(r.canEdit && !_items.isEmpty() && _record.type != CollaborateType::note);
}

void CollaborateDetailPage::retranslate() {
    const S s = currentTexts();
    _title->setPlaceholderText(_record.type == CollaborateType::note ? s.noteTitle() : s.task());
    _title->setAccessibleName(_title->placeholderText());
    // The sender sees whom the record went to, for example two receivers joined as "a, b"; a
    // receiver sees whom it came from.
    const QString who = rights().isSender
                            ? s.toLabel() + _record.receivers.join(QStringLiteral(", "))
                            : s.fromLabel() + _record.sender;
    _info->setText(who + QStringLiteral("  •  ") + ddMMyyyy(_record.date));
    _canEdit->setText(s.receiverCanEdit());
    _text->setPlaceholderText(s.descreption() + QStringLiteral("..."));
    _text->setAccessibleName(s.descreption());
    _addItem->setPlaceholderText(s.addItem());
    _addItem->setAccessibleName(s.addItem());
    _save->setText(s.save());
    _created->setText(s.created() + QStringLiteral(" ") + formatDateTime(_record.date));
}

void CollaborateDetailPage::applyTheme(const ThemeTokens& t) {
    Page::applyTheme(t);
    // The first arg() call fills %1 to %4 in one go, the next fills %5 with the radius and the
    // last %6 with the object name. The numbers therefore fix the order of the calls. The name
    // selector limits the background to this page, while the other rules reach its child widgets.
    setStyleSheet(
        QStringLiteral(
            "QWidget#%6{background:%1;}QLabel,QCheckBox{color:%2;}"
            "QLineEdit,QPlainTextEdit{background:%3;color:%2;border:1px solid %4;"
            "border-radius:%5px;}QLineEdit:focus,QPlainTextEdit:focus{border:2px solid %2;}")
            .arg(cssColour(t.background), cssColour(t.primary), cssColour(t.primaryAt(0.06)),
                 cssColour(t.primaryAt(0.3)))
            .arg(t.radius.medium)
            .arg(QStringLiteral("collaborateDetailPage")));
    for (QToolButton* b : {_back, _copy, _remove, _addButton})
        styleCollaborateIconButton(b, t, t.primary);
    _title->setFont(t.font(TextRole::titleLarge));
    _info->setFont(t.font(TextRole::bodySmall));
    _created->setFont(t.font(TextRole::bodySmall));
    _save->setFont(t.font(TextRole::labelLarge));
    _save->setMinimumHeight(t.tap.minimum);
    _save->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:transparent;border:none;"
                                        "padding:4px 12px;}QPushButton:focus{border:2px solid %1;"
                                        "border-radius:%2px;}")
                             .arg(cssColour(t.primary))
                             .arg(t.radius.small));
    // Item rows take their fonts and icon colours from the theme when they are built, so a new
    // theme needs new rows.
    rebuildItems();
}

// Throws away the rows and builds them again from _items. The click handlers hold a row's index,
// so each change to the list must be followed by a rebuild, or a click would act on the wrong
// item.
void CollaborateDetailPage::rebuildItems() {
    while (QLayoutItem* item = _itemColumn->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // The rebuild is often started by a click on a widget inside one of these rows.
            // Deleting it at once would destroy the sender while its signal is still running, so
            // it is hidden now and deleted later by the event loop.
            w->hide();
            w->deleteLater();
        }
        // takeAt() hands over the layout item, which does not own its widget, so the two are
        // released separately.
        delete item;
    }
    const ThemeTokens& t = Themes::tokens();
    const bool sender = rights().isSender;
    for (int i = 0; i < _items.size(); ++i) {
        const CollaborateItemModel& item = _items.at(i);
        auto* row = new QWidget(_itemRows);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* box = new QCheckBox(plainButtonText(item.text), row);
        box->setChecked(item.isDone);
        QFont font = t.font(TextRole::bodyLarge);
        font.setStrikeOut(item.isDone);
        box->setFont(font);
        box->setAccessibleName(item.text);
        // clicked comes from user action and not from setChecked(), so filling in the state above
        // cannot trigger a save.
        connect(box, &QCheckBox::clicked, this, [this, i] { toggleItem(i); });
        line->addWidget(box, 1);
        if (isCollaborateLink(item.text)) {
            auto* open = collaborateIconButton(row, u"open_in_new", collaborateNames::openLink());
            styleCollaborateIconButton(open, t, t.primary);
            // The target is captured by value, so the handler does not depend on the item still
            // being at the same place in _items. An empty target or a session without a launcher
            // makes the click do nothing.
            const QString target = collaborateLinkTarget(item.text);
            connect(open, &QToolButton::clicked, this, [this, target] {
                if (_session->urlLauncher && !target.isEmpty())
                    runWhileAlive(this,
                                  _session->urlLauncher->launch(QUrl(target),
                                                                LaunchMode::externalApplication),
                                  [](bool) {});
            });
            line->addWidget(open);
        }
        if (sender) {
            auto* close = collaborateIconButton(row, u"close", collaborateNames::remove());
            styleCollaborateIconButton(close, t, t.primary);
            connect(close, &QToolButton::clicked, this, [this, i] { removeItem(i); });
            line->addWidget(close);
        }
        _itemColumn->addWidget(row);
    }
}

// Has no check of rights, since a receiver without the right to edit may tick items too. The whole
// list is saved, not just the changed item, and _changed makes the page close with true.
void CollaborateDetailPage::toggleItem(int index) {
    if (index < 0 || index >= _items.size() || !_record.id)
        return;
    _items[index] = _items.at(index).copyWith(!_items.at(index).isDone);
    _changed = true;
    _session->store->saveItems(*_record.id, _items);
    rebuildItems();
}

void CollaborateDetailPage::removeItem(int index) {
    if (!rights().isSender || index < 0 || index >= _items.size() || !_record.id)
        return;
    _items.removeAt(index);
    _changed = true;
    _session->store->saveItems(*_record.id, _items);
    rebuildItems();
    // Needed for the case where the last item was just removed: the row for adding must then be
    // hidden.
    applyRights();
}

// Reached from both the Return key and the add button. Surrounding spaces are dropped, so input of
// blanks alone adds nothing. The field is cleared only after a successful add, so refused text
// stays in it.
void CollaborateDetailPage::addItem() {
    const QString text = _addItem->text().trimmed();
    if (!rights().canEdit || text.isEmpty() || !_record.id || _items.isEmpty())
        return;
    _items.append(CollaborateItemModel{text, false, int(_items.size())});
    _changed = true;
    _session->store->saveItems(*_record.id, _items);
    _addItem->clear();
    rebuildItems();
}

void CollaborateDetailPage::setReceiverCanEdit(bool canEdit) {
    if (!rights().isSender || !_record.id || canEdit == _record.receiverCanEdit)
        return;
    _session->store->setReceiverCanEdit(*_record.id, canEdit);
    // The record is replaced so that rights() works with the new permission and the equality check
    // above stops a repeated call with the same value.
    _record = _record.copyWith(canEdit);
    applyRights();
}

void CollaborateDetailPage::save() {
    if (!rights().canEdit || !_record.id)
        return;
    _session->store->saveText(*_record.id, _title->text(), _text->toPlainText());
    _changed = true;
    AppSnackbar::show(currentTexts().saved(), {.type = SnackType::success});
}

// Compares the fields with the record held by the page. The description is left out for a list,
// where its field is hidden. Items are not compared, because each item action has already saved
// them.
bool CollaborateDetailPage::_hasChanges() const {
    return _title->text() != _record.title ||
           (_record.type != CollaborateType::list && _text->toPlainText() != _record.text);
}

// Copies what the page shows now, including edits not yet saved to the share. A list goes over as
// title and items, any other type as title and description.
QCoro::Task<void> CollaborateDetailPage::copyToOwnData() {
    QPointer<CollaborateDetailPage> self(this);
    const QString title = _title->text();
    if (_record.type == CollaborateType::list) {
        auto copying = copyListToOwnData(title, _items);
        co_await std::move(copying);
    } else {
        auto copying = copyTaskToOwnData(title, _text->toPlainText());
        co_await std::move(copying);
    }
    // The page may have been destroyed during the wait; the pointer is then null and no message
    // appears.
    if (self)
        AppSnackbar::show(currentTexts().saved(), {.type = SnackType::success});
}

QCoro::Task<void> CollaborateDetailPage::deleteOrLeave() {
    QPointer<CollaborateDetailPage> self(this);
    auto ending = deleteOrLeaveShare(QPointer<QWidget>(this), _session, _record, rights().isSender);
    const bool ended = co_await std::move(ending);
    // Closing with true makes the opener reload, so the ended share leaves its list. If nothing
    // was ended, the page stays open.
    if (ended && self)
        close(true);
}

// The question appears only if the user may edit and something differs. Either answer closes the
// page; it merely decides whether save() runs first. Since save() sets _changed, the flag has to
// be read after it: a saved edit closes with true, a discarded one with false if nothing else was
// changed.
QCoro::Task<void> CollaborateDetailPage::leavePage() {
    QPointer<CollaborateDetailPage> self(this);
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
    close(_changed);
}

// _closing lets the route be closed once, even if Back is triggered again meanwhile. Without a
// navigator nothing happens and the flag stays false, so a later attempt can still succeed. The
// result travels as a QVariant that the opener reads as a bool.
void CollaborateDetailPage::close(bool result) {
    if (_closing || !navigator())
        return;
    _closing = true;
    closeOwnRoute(this, QVariant(result));
}

// Plain Escape takes the same path as the back arrow, including the question about unsaved
// changes. With a modifier held it goes to the base class like other keys.
void CollaborateDetailPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        runWhileAlive(this, leavePage(), QStringLiteral("shared item back"));
        return;
    }
    Page::keyPressEvent(event);
}

}  // namespace brevola
