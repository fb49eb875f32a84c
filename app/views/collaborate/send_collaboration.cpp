/*
 * Builds and runs the sheet that shares a task, note or list. The constructor makes the lasting
 * widgets once, while rebuild() discards and remakes the parts that depend on kind, theme or busy
 * state. What the user enters lives in two text controllers, the item and receiver lists and a few
 * flags, so it survives each rebuild. Receivers enter the list only through addReceiver(), which
 * waits for the session's lookup; send() then checks the input, turns the state into one model,
 * hands it to the session's store and closes the sheet. Both coroutines hold a guarded pointer to
 * the sheet, because it may be destroyed while they wait.
 */
#include "views/collaborate/send_collaboration.h"

#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "shell/run_while_alive.h"
#include "themes/themes.h"
#include "views/collaborate/collaborate_common.h"
#include "views/collaborate/search_email_field.h"
#include "views/common/view_icons.h"
#include "views/task_screen/close_own_route.h"
#include "widgets/app_snackbar.h"
#include "widgets/c_button.h"
#include "widgets/pencil_button_loader.h"
#include "widgets/selectable_chip.h"
#include "widgets/tasks_bottom_sheet_container.h"
#include "widgets/tasks_bottom_sheet_text.h"
#include "widgets/tasks_bottom_sheet_title.h"
#include "widgets/text_controller.h"
#include "widgets/theme_binding.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>

namespace brevola {
namespace {

// Empties a layout so that it can be filled again. Taking item 0 each time shifts the rest down,
// and takeAt() gives null once nothing is left, which ends the loop.
void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // The widget may be the very button or chip whose click led here, so it is deleted
            // later from the event loop; hiding it now keeps the old one from showing beside its
            // replacement.
            w->hide();
            w->deleteLater();
        }
        // takeAt() passes ownership of the layout item to the caller, and deleting that item does
        // not delete its widget. A stretch has no widget and ends here.
        delete item;
    }
}

// The texts are fetched at each call, so a rebuild picks up the current language; a value outside
// the three kinds falls back to the task's hint.
QString hintFor(CollaborateType type) {
    const S s = currentTexts();
    switch (type) {
        case CollaborateType::note:
            return s.shareNote();
        case CollaborateType::list:
            return s.shareList();
        case CollaborateType::task:
        default:
            return s.shareTask();
    }
}

}  // namespace

SendCollaboration::SendCollaboration(std::shared_ptr<CollaborationSession> session, QWidget* parent)
    : QWidget(parent),
      _session(std::move(session)),
      _title(new TextController({}, this)),
      _text(new TextController({}, this)) {
    setObjectName(QStringLiteral("sendCollaboration"));
    const S s = currentTexts();
    const ThemeTokens& t = Themes::tokens();

    auto* types = new QWidget;
    types->setObjectName(QStringLiteral("shareTypes"));
    _types = types;
    new QHBoxLayout(types);
    types->layout()->setContentsMargins(0, 0, 0, 0);

    // Only an empty holder is made here; rebuild() puts a new title widget into it whenever the
    // hint or the colours may have changed.
    _titleRow = new QWidget;
    new QVBoxLayout(_titleRow);
    _titleRow->layout()->setContentsMargins(0, 0, 0, 0);

    // The description and the add-item line below share the one controller _text, so text typed in
    // one is also the pending text of the other after a change of kind.
    _description = new TasksBottomSheetText(t.fontColor, _text);
    _description->setObjectName(QStringLiteral("shareDescription"));

    _listPart = new QWidget;
    auto* listColumn = new QVBoxLayout(_listPart);
    listColumn->setContentsMargins(0, 0, 0, 0);
    auto* itemHolder = new QWidget(_listPart);
    _itemColumn = new QVBoxLayout(itemHolder);
    _itemColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->addWidget(itemHolder);
    auto* addLine = new QHBoxLayout;
    _addItem = new QLineEdit(_listPart);
    _addItem->setObjectName(QStringLiteral("shareAddItem"));
    _addItem->setPlaceholderText(s.addItem());
    _addItem->setAccessibleName(s.addItem());
    // textEdited is emitted for typing only, not for setText(), so the copy back from the
    // controller below cannot start a loop.
    connect(_addItem, &QLineEdit::textEdited, this,
            [this](const QString& v) { _text->setText(v); });
    connect(_text, &TextController::textChanged, this, [this](const QString& v) {
        // Typing "milk" sets the controller, which reports "milk" back; the texts are equal and
        // the field is left alone. Setting it again would move the cursor to the end in the middle
        // of an edit.
        if (_addItem->text() != v)
            _addItem->setText(v);
    });
    connect(_addItem, &QLineEdit::returnPressed, this, [this] { addListItem(); });
    addLine->addWidget(_addItem, 1);
    _addItemButton = collaborateIconButton(_listPart, u"add", collaborateNames::addItem());
    connect(_addItemButton, &QToolButton::clicked, this, [this] { addListItem(); });
    addLine->addWidget(_addItemButton);
    listColumn->addLayout(addLine);

    // The suggestion callback holds the lookup weakly, so the field does not prolong its life;
    // once the lookup is gone the callback offers an empty list.
    std::weak_ptr<ReceiverLookup> lookup = _session->lookup;
    _receiverField = new SearchEmailField(
        s.receiverEmail(),
        [lookup](QString query) {
            const auto l = lookup.lock();
            return l ? l->suggestions(query) : QStringList();
        },
        [this] { runWhileAlive(this, addReceiver(), QStringLiteral("receiver lookup")); },
        [this](QString address) { _receiverField->setText(address); });

    _canEdit = new QCheckBox(s.receiverCanEdit());
    _canEdit->setObjectName(QStringLiteral("shareCanEdit"));
    // The flag mirrors the box, so send() reads _receiverCanEdit and not the widget.
    connect(_canEdit, &QCheckBox::toggled, this, [this](bool on) { _receiverCanEdit = on; });

    auto* chipScroll = new QScrollArea;
    _chipScroll = chipScroll;
    chipScroll->setObjectName(QStringLiteral("receiverChips"));
    chipScroll->setWidgetResizable(true);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _chips = new QWidget;
    // The row's layout is set before the widget goes into the scroll area, as QScrollArea expects;
    // with the vertical bar off and a fixed height, a long row of receivers scrolls sideways.
    _chipRow = new QHBoxLayout(_chips);
    _chipRow->setContentsMargins(0, 0, 0, 0);
    chipScroll->setWidget(_chips);
    chipScroll->setFixedHeight(t.tap.button + t.space.s);

    _sendHolder = new QWidget;
    new QVBoxLayout(_sendHolder);
    _sendHolder->layout()->setContentsMargins(0, t.space.l, 0, 0);

    // The order of this list is the order of the parts in the sheet. Parts that do not fit the
    // chosen kind stay in it and are hidden by rebuild().
    _container = new TasksBottomSheetContainer(t.primary,
                                               {types, _titleRow, _description, _listPart,
                                                _receiverField, _canEdit, chipScroll, _sendHolder},
                                               {}, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_container);
    // The style sheets hold fixed colour values, so they are written anew for each theme.
    // rebuild() comes last because chips, rows, title and send button take their colours when they
    // are made.
    bindTheme(this, [this, chipScroll](const ThemeTokens& tokens) {
        _container->setSheetColour(tokens.primary);
        _canEdit->setFont(tokens.font(TextRole::bodyLarge));
        _canEdit->setStyleSheet(QStringLiteral("color:%1;").arg(cssColour(tokens.fontColor)));
        _addItem->setFont(tokens.font(TextRole::bodyLarge));
        _addItem->setMinimumHeight(tokens.tap.button);
        _addItem->setStyleSheet(
            QStringLiteral("QLineEdit{background:%1;color:%2;border:1px solid %3;"
                           "border-radius:%4px;padding:0 %5px;}"
                           "QLineEdit:focus{border:2px solid %2;}")
                .arg(cssColour(ThemeTokens::withAlpha(tokens.fontColor, 0.06)),
                     cssColour(tokens.fontColor),
                     cssColour(ThemeTokens::withAlpha(tokens.fontColor, 0.3)))
                .arg(tokens.radius.medium)
                .arg(tokens.space.s));
        styleCollaborateIconButton(_addItemButton, tokens, tokens.fontColor);
        chipScroll->setStyleSheet(QStringLiteral("background:transparent;"));
        rebuild();
    });
}

// Runs from a tap on a chip that rebuild() then replaces, which is why clearLayout() must not
// delete that chip at once. Items, receivers and typed text are kept.
void SendCollaboration::setType(CollaborateType type) {
    _type = type;
    rebuild();
}

// Remakes every part whose look is fixed at creation, then lets rebuildItems() and rebuildChips()
// do the same for their rows. It reads _type, _busy and the lists, so change those first and call
// this afterwards.
void SendCollaboration::rebuild() {
    const ThemeTokens& t = Themes::tokens();
    // The segmented choice, made again so that it takes the current look.
    clearLayout(_types->layout());
    // The old chips are now waiting for deletion, so the pointers to them must go too.
    _typeChips.clear();
    for (CollaborateType type :
         {CollaborateType::task, CollaborateType::note, CollaborateType::list}) {
        SelectableChip::Options o;
        // With _type at note, the three chips get false, true, false: exactly one is selected.
        o.selected = type == _type;
        o.label = collaborateTypeLabel(type);
        o.icon = glyphCode(collaborateTypeIcon(type));
        o.strong = t.fontColor;
        o.light = t.primary;
        o.onTap = [this, type] {
            setType(type);
        };
        auto* chip = new SelectableChip(o, _types);
        chip->setAccessibleName(o.label);
        _typeChips << chip;
        _types->layout()->addWidget(chip);
    }
    // The stretch takes the spare width, so the chips keep to the leading edge.
    static_cast<QHBoxLayout*>(_types->layout())->addStretch(1);

    // The title's hint follows the kind; what was typed stays in the controller.
    clearLayout(_titleRow->layout());
    auto* title = new TasksBottomSheetTitle(t.fontColor, _title, hintFor(_type),
                                            TasksBottomSheetTitle::kDefaultIcon);
    title->setObjectName(QStringLiteral("shareTitle"));
    _titleRow->layout()->addWidget(title);

    // A task shows the description, a list shows its items, and a note shows neither.
    _description->setVisible(_type == CollaborateType::task);
    _listPart->setVisible(_type == CollaborateType::list);
    rebuildItems();
    rebuildChips();

    clearLayout(_sendHolder->layout());
    // The two branches have different pointer types, so both are cast to QWidget* to give the
    // conditional one type.
    QWidget* icon = _busy ? static_cast<QWidget*>(new PencilButtonLoader(24))
                          : static_cast<QWidget*>(CButton::glyph(glyphCode(u"send")));
    _send = new CButton(icon, currentTexts().send(),
                        [this] { runWhileAlive(this, send(), QStringLiteral("share send")); });
    _send->setObjectName(QStringLiteral("shareSend"));
    _sendHolder->layout()->addWidget(_send);
}

// Each row's close button captures its index. That stays right only because every change of _items
// ends in a full rebuild: with a, b, c, removing index 0 gives new rows in which b is 0 and c is
// 1.
void SendCollaboration::rebuildItems() {
    const ThemeTokens& t = Themes::tokens();
    clearLayout(_itemColumn);
    for (int i = 0; i < _items.size(); ++i) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(QStringLiteral("•  ") + _items.at(i), row);
        label->setFont(t.font(TextRole::bodyLarge));
        label->setStyleSheet(QStringLiteral("color:%1;").arg(cssColour(t.fontColor)));
        line->addWidget(label, 1);
        // The item's text is part of the accessible name, so a screen reader can tell the
        // otherwise equal close buttons apart.
        auto* close = collaborateIconButton(
            row, u"close", collaborateNames::remove() + QLatin1Char(' ') + _items.at(i));
        styleCollaborateIconButton(close, t, t.fontColor, 32);
        connect(close, &QToolButton::clicked, this, [this, i] { removeListItem(i); });
        line->addWidget(close);
        _itemColumn->addWidget(row);
    }
}

// Works like rebuildItems(): the captured index is valid until the next change of _receivers,
// which must therefore be followed by this call.
void SendCollaboration::rebuildChips() {
    const ThemeTokens& t = Themes::tokens();
    clearLayout(_chipRow);
    // Without receivers the whole strip is hidden, so its fixed height leaves no gap.
    _chipScroll->setVisible(!_receivers.isEmpty());
    for (int i = 0; i < _receivers.size(); ++i) {
        auto* chip = new QWidget;
        chip->setObjectName(QStringLiteral("receiverChip"));
        auto* line = new QHBoxLayout(chip);
        line->setContentsMargins(t.space.s, 0, t.space.xs, 0);
        auto* icon = new QLabel(glyph(u"account_circle"), chip);
        icon->setFont(t.iconFont(t.icon.medium));
        line->addWidget(icon);
        auto* address = new QLabel(_receivers.at(i), chip);
        address->setFont(t.font(TextRole::labelLarge));
        line->addWidget(address);
        auto* close = collaborateIconButton(
            chip, u"close", collaborateNames::remove() + QLatin1Char(' ') + _receivers.at(i));
        styleCollaborateIconButton(close, t, t.primary, 28);
        connect(close, &QToolButton::clicked, this, [this, i] { removeReceiver(i); });
        line->addWidget(close);
        // The background is bound to the chip's object name; a plain QWidget rule would also reach
        // the labels inside it.
        chip->setStyleSheet(QStringLiteral("QWidget#receiverChip{background:%1;border-radius:%2px;}"
                                           "QLabel{color:%3;}")
                                .arg(cssColour(t.fontColor))
                                .arg(t.radius.full)
                                .arg(cssColour(t.primary)));
        _chipRow->addWidget(chip);
    }
    _chipRow->addStretch(1);
}

// Takes the pending text from the shared controller, trimmed, so "  milk " is stored as "milk" and
// blanks alone add nothing. With 100 items already there it returns before the clear, and the
// typed text stays. Equal items are allowed.
void SendCollaboration::addListItem() {
    const QString item = _text->text().trimmed();
    if (item.isEmpty() || _items.size() >= kMaxItems)
        return;
    _items << item;
    _text->clear();
    rebuildItems();
}

// An index outside 0 to size - 1 is ignored, which matters because the method is public and can be
// called without a row.
void SendCollaboration::removeListItem(int index) {
    if (index < 0 || index >= _items.size())
        return;
    _items.removeAt(index);
    rebuildItems();
}

void SendCollaboration::removeReceiver(int index) {
    if (index < 0 || index >= _receivers.size())
        return;
    _receivers.removeAt(index);
    rebuildChips();
}

// Adds the typed address once the lookup has found it. The sheet can close during the wait, so the
// lookup is held by a local shared pointer and members are read again only after the check of
// self.
QCoro::Task<void> SendCollaboration::addReceiver() {
    QPointer<SendCollaboration> self(this);
    const std::shared_ptr<ReceiverLookup> lookup = _session->lookup;
    // Trimming and lower case give one spelling per address, so the duplicate check below does not
    // depend on how it was typed.
    const QString address = _receiverField->text().trimmed().toLower();
    auto checking = lookup->check(address);
    const ReceiverLookupResult result = co_await std::move(checking);
    if (!self)
        co_return;
    // Read after the wait, so a message appears in the language that is current by then.
    const S s = currentTexts();
    switch (result) {
        // The address stays in the field here, so the user can press add again without typing; the
        // other two results empty it.
        case ReceiverLookupResult::failed:
            AppSnackbar::show(s.somethingWentWrong(),
                              {.message = s.pleaseRetry(), .type = SnackType::error});
            break;
        case ReceiverLookupResult::notFound:
            AppSnackbar::show(s.emailDoesNotExists(),
                              {.message = s.pleaseRetry(), .type = SnackType::error});
            _receiverField->setText(QString());
            break;
        case ReceiverLookupResult::found:
            // A receiver already in the list is not added twice, but the field is still cleared as
            // for a new one.
            if (!_receivers.contains(address)) {
                _receivers << address;
                rebuildChips();
            }
            _receiverField->setText(QString());
            break;
    }
}

// Checks run in a fixed order: a send already under way, then the title, then the receivers. A
// failed check shows one message and leaves the state as it was, so the user can correct it and
// send again.
QCoro::Task<void> SendCollaboration::send() {
    QPointer<SendCollaboration> self(this);
    if (_busy)
        co_return;
    const S s = currentTexts();
    // Trimming serves the test only: a title of blanks is refused, while an accepted one is sent
    // as it was typed.
    if (_title->text().trimmed().isEmpty()) {
        AppSnackbar::show(s.emptyTaskMessage(),
                          {.message = s.pleaseRetry(), .type = SnackType::error});
        co_return;
    }
    if (_receivers.isEmpty()) {
        AppSnackbar::show(s.addReceivers(), {.message = s.pleaseRetry(), .type = SnackType::info});
        co_return;
    }
    // Set before the first wait, so a second click returns at the top; the rebuild then swaps the
    // send glyph for the loader.
    _busy = true;
    rebuild();
    CollaborateModel item;
    item.type = _type;
    item.title = _title->text();
    // For a list, _text holds an item that was typed but not added, so it is left out.
    item.text = _type == CollaborateType::list ? QString() : _text->text();
    item.date = DateTime::now();
    // Both times come from one reading of the clock, so a new item has equal creation and update
    // times.
    item.updatedAt = item.date;
    item.receivers = _receivers;
    item.sender = _session->email;
    item.senderUid = _session->uid;
    item.isDone = false;
    item.receiverCanEdit = _receiverCanEdit;
    // The loop index is stored as the item's position: the second item gets 1, and none starts out
    // done.
    for (int i = 0; i < _items.size(); ++i)
        item.items << CollaborateItemModel{_items.at(i), false, i};
    // A local share of the store keeps it alive during the wait even if the sheet and its session
    // pointer are gone.
    const std::shared_ptr<CollaborationStore> store = _session->store;
    try {
        auto creating = store->create(item);
        co_await std::move(creating);
    } catch (...) {
        co_return;  // not reported: the sheet stays busy until it is closed by hand
    }
    // The item has been created by now even if the sheet was closed meanwhile; there is just no
    // route left to close.
    if (self)
        closeOwnRoute(self.data());
}

QCoro::Task<void> SendCollaboration::show(QPointer<QWidget> context,
                                          std::shared_ptr<CollaborationSession> session) {
    // The navigator is looked up before the sheet is made, so without one nothing is created that
    // would need an owner.
    Navigator* navigator = Navigator::of(context.data());
    if (!navigator)
        co_return;
    auto* sheet = new SendCollaboration(std::move(session));
    auto showing = navigator->showSheet(
        sheet,
        RouteSettings{.name = QStringLiteral("sendCollaboration"), .kind = RouteKind::sheet});
    co_await std::move(showing);
}

}  // namespace brevola
