/*
 * Runs the sheet that creates or edits a list, from opening it to storing the result. The
 * constructor settles the starting values, then builds a manual part, an AI part and a body that
 * rebuild() refills whenever something it shows changes. Input collects in members such as
 * _category, _favorite and _pendingItems, so the widgets can be thrown away and made again. save()
 * copies those members into a model, closes the route and leaves the storing to a free coroutine
 * that does not touch the sheet. The route's result is the list's key.
 */
#include "views/lists/list_bottomsheet.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "base/uuid.h"
#include "generated/current_texts.h"
#include "models/modal_customization_config.h"
#include "services/notification_payload.h"
#include "services/notifications_service.h"
#include "services/review_service.h"
#include "shell/navigator.h"
#include "themes/themes.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/category_defaults_notifier.h"
#include "view_models/notifiers/default_category_notifier.h"
#include "view_models/notifiers/lists_items_notifier.h"
#include "view_models/notifiers/lists_notifier.h"
#include "view_models/notifiers/modal_customization_notifier.h"
#include "views/common/view_icons.h"
#include "views/task_screen/close_own_route.h"
#include "widgets/ai_create_banner.h"
#include "widgets/app_snackbar.h"
#include "widgets/bottom_sheet_add_favorite.h"
#include "widgets/bottom_sheet_datetime_picker.h"
#include "widgets/create_plus_category_row.h"
#include "widgets/icon_label_button.h"
#include "widgets/manual_entry_chip.h"
#include "widgets/reminder_result.h"
#include "widgets/require_ai_sign_in.h"
#include "widgets/tasks_bottom_sheet_ai_text.h"
#include "widgets/tasks_bottom_sheet_container.h"
#include "widgets/tasks_bottom_sheet_title.h"
#include "widgets/text_controller.h"
#include "widgets/theme_binding.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace brevola {
namespace {

// Takes everything by value because the sheet is already closing when this runs, and the coroutine
// must not depend on its members. The list goes in first, since the items and the reminder belong
// to it. The scope may disappear during a wait, so it is tested again before each item.
QCoro::Task<void> storeNewList(QPointer<AppScope> scope, ListModel list,
                               QList<ListItemModel> pending, std::optional<DateTime> reminderAt) {
    if (!scope)
        co_return;
    qint64 id = 0;
    try {
        auto adding = scope->lists().addList(list);
        id = co_await std::move(adding);
    } catch (const std::exception&) {
        // If the list itself cannot be stored, no item is created and no reminder is armed; the
        // message carries the title because the sheet is no longer there to show what failed.
        AppSnackbar::show(currentTexts().somethingWentWrong(),
                          SnackOptions{.message = list.title, .type = SnackType::error});
        co_return;
    }
    // The items are created against this copy, so it has to carry the id that addList() returned
    // before the loop starts.
    list.id = id;
    // One item is awaited before the next begins, so they are created in the order of the pending
    // rows.
    for (const ListItemModel& item : pending) {
        if (!scope)
            co_return;
        auto creating = scope->listItems().createListItem(item, list);
        co_await std::move(creating);
    }
    if (reminderAt) {
        auto arming = NotificationsService::instance().scheduleFor(*reminderAt, list.firestoreID,
                                                                   listPayload(list), list.title);
        const ReminderResult result = co_await std::move(arming);
        showReminderResult(result);
    }
    async::fireAndForget(ReviewService::instance().onSaved(), QStringLiteral("review"));
}

// Takes the already edited copy, so the reminder carries the new title and payload. Without a time
// the scheduling step is skipped and only the list is updated. The scope is tested twice because
// arming the reminder suspends the coroutine.
QCoro::Task<void> storeEditedList(QPointer<AppScope> scope, ListModel list,
                                  std::optional<DateTime> reminderAt) {
    if (!scope)
        co_return;
    if (reminderAt) {
        auto arming = NotificationsService::instance().scheduleFor(*reminderAt, list.firestoreID,
                                                                   listPayload(list), list.title);
        const ReminderResult result = co_await std::move(arming);
        showReminderResult(result);
    }
    if (!scope)
        co_return;
    auto updating = scope->lists().updateList(list);
    co_await std::move(updating);
    async::fireAndForget(ReviewService::instance().onSaved(), QStringLiteral("review"));
}

// A name without a code point gives 0. The result has 16 bits, so only icons up to U+FFFF can be
// passed through here.
char16_t iconCode(const char16_t* name) {
    return static_cast<char16_t>(materialIconCodePoint(name).value_or(0));
}

}  // namespace

// The order matters: the category is settled first, then its defaults, then the widgets that show
// them. The first rebuild() needs _body and _pendingArea, and the theme callback also touches the
// container and the pending field, so both come after the parts are built.
ListBottomsheet::ListBottomsheet(Options options, QWidget* parent)
    : QWidget(parent),
      _scope(options.scope),
      _list(std::move(options.list)),
      _category(options.initialCategory),
      _titleController(new TextController({}, this)),
      _itemController(new TextController({}, this)),
      _aiController(new TextController({}, this)) {
    setObjectName(QStringLiteral("listBottomsheet"));
    // A snapshot taken when the sheet opens; the category choice and exists() work from it for as
    // long as the sheet lives.
    if (_scope)
        _categories = _scope->categories().state();
    // When editing, the list's own category wins over the requested one, but only if it still
    // exists. For a new list the requested category is taken as it is, and the default category is
    // used only when none was requested and the default is still among the known ones.
    if (_list) {
        _titleController->setText(_list->title);
        _favorite = int(_list->favorite);
        if (exists(_list->category))
            _category = _list->category;
    } else if (!options.initialCategory && _scope) {
        const std::optional<QString> fallback = _scope->defaultCategory().state();
        if (fallback && exists(fallback))
            _category = fallback;
    }
    // Must come before the first rebuild(), which hands _favorite to the favourite button.
    _applyCategoryDefaults();

    const ThemeTokens& t = Themes::tokens();
    const S s = currentTexts();
    _manual = new QWidget;
    auto* manual = new QVBoxLayout(_manual);
    manual->setContentsMargins(0, 0, 0, 0);
    manual->setSpacing(t.space.s);
    auto* title = new TasksBottomSheetTitle(t.fontColor, _titleController, s.enterList(),
                                            iconCode(u"list"), _manual);
    title->setObjectName(QStringLiteral("titleField"));
    manual->addWidget(title);

    // The pending items and their field (`ListItemTextField`), shown while adding items.
    _pendingArea = new QWidget(_manual);
    auto* pending = new QVBoxLayout(_pendingArea);
    pending->setContentsMargins(0, 0, 0, 0);
    pending->setSpacing(6);
    auto* scroll = new QScrollArea(_pendingArea);
    scroll->setObjectName(QStringLiteral("pendingItems"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(250);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    _pendingRows = new QWidget;
    _pendingRows->setAutoFillBackground(false);
    new QVBoxLayout(_pendingRows);
    _pendingRows->layout()->setContentsMargins(0, 0, 0, 0);
    _pendingRows->layout()->setSpacing(6);
    scroll->setWidget(_pendingRows);
    scroll->viewport()->setAutoFillBackground(false);
    pending->addWidget(scroll);
    auto* fieldRow = new QHBoxLayout;
    _pendingField = new QLineEdit(_pendingArea);
    _pendingField->setObjectName(QStringLiteral("pendingItemField"));
    _pendingField->setPlaceholderText(s.addItem());
    _pendingField->setAccessibleName(s.addItem());
    // textEdited fires for typing only, so text set by the controller does not travel back to it.
    connect(_pendingField, &QLineEdit::textEdited, _itemController, &TextController::setText);
    // The comparison matters while typing: setText() with the same text would still move the
    // cursor to the end. In practice this path serves changes from code, such as the clear() after
    // an item is added.
    connect(_itemController, &TextController::textChanged, _pendingField,
            [this](const QString& text) {
                if (_pendingField->text() != text)
                    _pendingField->setText(text);
            });
    _pendingPlus = new QToolButton(_pendingArea);
    _pendingPlus->setObjectName(QStringLiteral("pendingItemPlus"));
    _pendingPlus->setText(glyph(u"add"));
    _pendingPlus->setAccessibleName(s.addItem());
    _pendingPlus->setToolTip(s.addItem());
    _pendingPlus->setFocusPolicy(Qt::StrongFocus);
    connect(_pendingPlus, &QToolButton::clicked, this, [this] { addPendingItem(); });
    fieldRow->addWidget(_pendingField, 1);
    fieldRow->addWidget(_pendingPlus);
    pending->addLayout(fieldRow);
    manual->addWidget(_pendingArea);
    _pendingArea->hide();
    // Decided once, while the sheet is built; rebuild() does not revisit the banner when the
    // customization changes.
    if (visible(int(SectionKey::listAi))) {
        _banner = new AiCreateBanner(
            t.fontColor, s.aiCreateListTitle(), s.aiCreateListSubtitle(),
            [this] {
                // The sheet stays in manual mode unless the sign-in check returns true.
                if (requireAiSignIn())
                    setAiMode(true);
            },
            _manual);
        _banner->setObjectName(QStringLiteral("aiBanner"));
        manual->addWidget(_banner);
    }

    _ai = new QWidget;
    auto* ai = new QVBoxLayout(_ai);
    ai->setContentsMargins(0, 0, 0, 0);
    ai->setSpacing(t.space.s);
    ai->addWidget(new ManualEntryChip(
        s.manualEntry(), [this] { setAiMode(false); }, _ai));
    QPointer<ListBottomsheet> self(this);
    ai->addWidget(new TasksBottomSheetAiText(
        _aiController, AiType::list,
        [self](AiResult result) {
            // A draft that arrives after the sheet closed is dropped.
            if (self && !self->_closing)
                self->onAiGenerated(result);
        },
        _ai));
    _ai->hide();

    // Starts empty; rebuild() fills it and empties it again, while _manual and _ai keep their
    // widgets and therefore their typed text.
    _body = new QWidget;
    new QVBoxLayout(_body);
    _body->layout()->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _container = new TasksBottomSheetContainer(
        t.primary, {_manual, _ai, _body}, [this] { onEnter(); }, this);
    column->addWidget(_container);
    rebuild();
    // The options shown depend on the user's customization, so a change while the sheet is open
    // lays the body out again.
    if (_scope)
        connect(&_scope->modalCustomization(), &Notifier::changed, this, [this] { rebuild(); });
    bindTheme(this, [this](const ThemeTokens& tokens) {
        _container->setSheetColour(tokens.primary);
        _pendingPlus->setFont(tokens.iconFont(tokens.icon.standard));
        _pendingPlus->setFixedSize(std::max(36, tokens.tap.minimum),
                                   std::max(36, tokens.tap.minimum));
        _pendingField->setFont(tokens.text(14));
        _pendingField->setMinimumHeight(std::max(36, tokens.tap.minimum));
        _pendingField->setStyleSheet(
            QStringLiteral("QLineEdit{background:%1;color:%2;border:none;border-radius:%3px;"
                           "padding:0 10px;}QLineEdit:focus{border:1px solid %2;}")
                .arg(cssColour(tokens.fontColorAt(0.1)), cssColour(tokens.fontColor))
                .arg(tokens.radius.medium));
        _pendingPlus->setStyleSheet(
            QStringLiteral("QToolButton{background:%1;color:%2;border:none;border-radius:%3px;}"
                           "QToolButton:focus{border:2px solid %2;}")
                .arg(cssColour(tokens.fontColorAt(0.15)), cssColour(tokens.fontColor))
                .arg(tokens.radius.medium));
        // The body's widgets and the pending rows get colours and sizes when they are created, so
        // a new theme means making them again.
        rebuild();
        rebuildPending();
    });
}

// Without a scope there is no customization to ask, and every section counts as visible. The key
// is a SectionKey passed as an int.
bool ListBottomsheet::visible(int key) const {
    return !_scope || _scope->modalCustomization().state().isVisible(SectionKey(key));
}

// No key counts as not existing, so callers can pass an optional straight in.
bool ListBottomsheet::exists(const std::optional<QString>& key) const {
    if (!key)
        return false;
    return std::any_of(_categories.begin(), _categories.end(),
                       [&key](const CategoriesModel& c) { return c.categoryID == *key; });
}

// Applies to new lists only: an edited list keeps its own favourite value and gets no reminder
// from its category. It runs when the sheet opens and again on each change of category, and a
// value the category leaves unset is not written.
void ListBottomsheet::_applyCategoryDefaults() {
    if (_list || !_category || _category->isEmpty() || !_scope)
        return;
    const std::optional<CategoryDefaultsModel> defaults =
        _scope->categoryDefaults().getFor(*_category);
    if (!defaults)
        return;
    if (defaults->defaultPriority)
        _favorite = *defaults->defaultPriority;
    if (defaults->notificationsOn.value_or(false) && defaults->defaultReminderMinutes) {
        // Counted from the moment the category is applied, not from saving: 30 minutes applied at
        // 10:00 gives 10:30 even if the list is saved at 10:10. It is kept apart from _pickedTime
        // so that save() can prefer the user's choice.
        _defaultReminderTime =
            DateTime::now() + std::chrono::minutes(*defaults->defaultReminderMinutes);
        _reminderOn = 1;
    }
}

// Empties the body and builds it again from the members. A choice made in one of these widgets
// must therefore be written to a member at once, or the next rebuild loses it.
void ListBottomsheet::rebuild() {
    const ThemeTokens& t = Themes::tokens();
    const S s = currentTexts();
    QString focused;
    if (QWidget* f = focusWidget(); f && !f->objectName().isEmpty() && _body->isAncestorOf(f))
        focused = f->objectName();
    auto* layout = static_cast<QVBoxLayout*>(_body->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Deletion is deferred because a rebuild can start inside a signal or callback of one
            // of these widgets, for example a click on the add-items button; deleting it here
            // would destroy the sender while it is still running. Hiding it takes it off the
            // screen until then.
            w->hide();
            w->deleteLater();
        }
        // Frees only the layout's entry; the widget is dealt with separately above, and a spacing
        // entry has none.
        delete item;
    }
    // Items can be collected only for a new list; when editing, the button is left out whatever
    // the customization says.
    const bool addItems = !_list && visible(int(SectionKey::listAddItems));
    const bool reminder = visible(int(SectionKey::listDatetime));
    const bool favourite = visible(int(SectionKey::listFavorite));
    // With all three options hidden the row is left out altogether, so its top margin takes no
    // space.
    if (addItems || reminder || favourite) {
        auto* options = new QWidget;
        options->setObjectName(QStringLiteral("optionRow"));
        auto* row = new QHBoxLayout(options);
        row->setContentsMargins(0, 16, 0, 0);
        row->setSpacing(t.space.l);
        row->addStretch(1);
        if (addItems) {
            // `BottomSheetAddListItem`: a plus (a cross while on) over "Add item".
            auto* button = new IconLabelButton(
                t.fontColor, iconCode(_addItemsOn ? u"close" : u"add"), s.addItem(), options);
            button->setObjectName(QStringLiteral("addItemsToggle"));
            button->setCheckable(true);
            button->setChecked(_addItemsOn);
            // The rebuild replaces this very button, which is how its icon changes between plus
            // and cross. The field is focused last because rebuild() may set the focus itself, and
            // it can be focused at all because it lies outside the body and survives.
            connect(button, &QAbstractButton::clicked, this, [this] {
                _addItemsOn = !_addItemsOn;
                _pendingArea->setVisible(_addItemsOn);
                rebuild();
                if (_addItemsOn)
                    _pendingField->setFocus(Qt::OtherFocusReason);
            });
            row->addWidget(button);
        }
        if (reminder) {
            auto* button = new BottomSheetDatetimePicker(
                t.fontColor,
                [this](std::optional<QDateTime> chosen) {
                    // Only members are written here, without a rebuild. Once a time has been
                    // picked, save() looks at _pickedTime and no longer at the category's default.
                    if (chosen) {
                        _reminderOn = 1;
                        _pickedTime = DateTime::fromQDateTime(*chosen);
                        _userPickedTime = true;
                    } else {
                        _reminderOn = 0;
                        _pickedTime.reset();
                    }
                },
                std::nullopt, options);
            button->setObjectName(QStringLiteral("reminderButton"));
            row->addWidget(button);
        }
        if (favourite) {
            // The callback stores each change in _favorite and the constructor gets it back, so
            // the choice survives the next rebuild.
            auto* button = new BottomSheetAddFavorite(
                t.fontColor, [this](int value) { _favorite = value; }, _favorite, options);
            button->setObjectName(QStringLiteral("favoriteButton"));
            row->addWidget(button);
        }
        row->addStretch(1);
        layout->addWidget(options);
    }
    layout->addSpacing(24);

    // Every field has to be set before the options are moved into the row further down.
    CreatePlusCategoryRow::Options category;
    category.selectedKey = _category;
    category.rowColour = t.fontColor;
    category.contrastColour = t.primary;
    category.hint = _categories.isEmpty() ? s.noCategories() : s.selectCategory();
    category.onCategory = [this](const QString& key) {
        chooseCategory(key);
    };
    category.onSubmit = [this] {
        save();
    };
    category.label = _list ? s.update() : s.create();
    for (const CategoriesModel& c : _categories)
        category.entries.append(CategoryChoice{c.categoryID, c.name});
    category.showCategory = visible(int(SectionKey::listCategory));
    auto* categoryRow = new CreatePlusCategoryRow(std::move(category));
    categoryRow->setObjectName(QStringLiteral("categoryRow"));
    // The choice pointer may be null, so it is tested before it gets a name; the save button is
    // used without a test.
    if (categoryRow->choice())
        categoryRow->choice()->setObjectName(QStringLiteral("categoryChoice"));
    categoryRow->button()->setObjectName(QStringLiteral("saveButton"));
    layout->addWidget(categoryRow);
    // The pending area belongs to the manual part, not to the body, so its visibility is brought
    // into line here: shown only while adding items in manual mode.
    _pendingArea->setVisible(_addItemsOn && !_aiMode);
    if (!focused.isEmpty()) {
        if (auto* again = _body->findChild<QWidget*>(focused))
            again->setFocus(Qt::OtherFocusReason);
    }
}

// Makes all rows anew from _pendingItems, so it has to follow each change to that list; otherwise
// the badges and the captured positions no longer match the items.
void ListBottomsheet::rebuildPending() {
    const ThemeTokens& t = Themes::tokens();
    auto* layout = static_cast<QVBoxLayout*>(_pendingRows->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // `ListItemListView`: the position from 1, the text, a cross that takes the item out.
    for (int i = 0; i < _pendingItems.size(); ++i) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("pendingRow%1").arg(i));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        auto* badge = new QLabel(QString::number(i + 1), row);
        badge->setAlignment(Qt::AlignCenter);
        // The radius is half the side, both scaled alike, which makes the badge a circle.
        badge->setFixedSize(t.scaled(24), t.scaled(24));
        badge->setFont(t.text(12, QFont::DemiBold));
        badge->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:%3px;")
                                 .arg(cssColour(t.fontColorAt(0.15)), cssColour(t.fontColor))
                                 .arg(t.scaled(12)));
        auto* text = new QLabel(_pendingItems[i].text, row);
        text->setFont(t.text(14));
        text->setStyleSheet(
            QStringLiteral("color:%1;background:transparent;").arg(cssColour(t.fontColor)));
        auto* remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("removePending%1").arg(i));
        remove->setText(glyph(u"close"));
        remove->setFont(t.iconFont(18));
        remove->setAutoRaise(true);
        remove->setFocusPolicy(Qt::StrongFocus);
        remove->setAccessibleName(QStringLiteral("Remove ") + _pendingItems[i].text);
        remove->setToolTip(remove->accessibleName());
        remove->setFixedSize(t.tap.minimum, t.tap.minimum);
        // The button remembers a position, not an item. Removing position 0 of three rebuilds the
        // rest as positions 0 and 1 with badges 1 and 2. The range test covers a position that no
        // longer exists, and the clicked button survives its own handler because the rebuild
        // defers deletion.
        connect(remove, &QToolButton::clicked, this, [this, i] {
            if (i < _pendingItems.size()) {
                _pendingItems.removeAt(i);
                rebuildPending();
            }
        });
        h->addWidget(badge);
        h->addWidget(text, 1);
        h->addWidget(remove);
        layout->addWidget(row);
    }
    // The two parent steps lead from the rows to the viewport and on to the scroll area. With no
    // items the whole area is hidden, so only the entry field remains and no empty gap shows above
    // it.
    _pendingRows->parentWidget()->parentWidget()->setVisible(!_pendingItems.isEmpty());
    _pendingRows->adjustSize();
    updateGeometry();
}

// The defaults come before the rebuild so that the new favourite button already shows the
// category's priority.
void ListBottomsheet::chooseCategory(const QString& key) {
    _category = key;
    _applyCategoryDefaults();
    rebuild();
}

// Swaps the manual and AI parts; the body with the options and the save button stays visible in
// both modes. Each mode puts the focus in its own main field.
void ListBottomsheet::setAiMode(bool on) {
    _aiMode = on;
    // In AI mode Enter belongs to the prompt (it generates); it saves only in manual mode.
    if (on)
        _container->setSubmit({});
    else
        _container->setSubmit([this] { onEnter(); });
    _manual->setVisible(!on);
    _ai->setVisible(on);
    if (on) {
        if (auto* prompt = _ai->findChild<TasksBottomSheetAiText*>())
            prompt->prompt()->setFocus(Qt::OtherFocusReason);
    } else if (auto* field = _manual->findChild<TasksBottomSheetTitle*>()) {
        field->field()->setFocus(Qt::OtherFocusReason);
    }
}

// Turns a draft into pending items for the user to check; nothing is stored until save(). The
// content is cut at commas, so "milk, eggs,, bread " gives milk, eggs and bread with the orders 0,
// 1 and 2, and an item that contains a comma becomes two.
void ListBottomsheet::onAiGenerated(const QMap<QString, QString>& result) {
    const QString title = result.value(QStringLiteral("title"));
    const QString content = result.value(QStringLiteral("content"));
    QList<QString> pieces;
    for (const QString& piece : content.split(QLatin1Char(','))) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            pieces.append(trimmed);
    }
    for (int i = 0; i < pieces.size(); ++i) {
        ListItemModel item;
        item.isdone = false;
        item.order = i;
        item.text = pieces[i];
        item.firestoreID = Uuid::v1();
        item.time = DateTime::now();
        // The drafted items join those already pending, whereas the title below replaces what was
        // in the field, even with an empty text if the draft has none.
        _pendingItems.append(item);
    }
    // Must come before rebuild(), which shows the pending area only when _aiMode is off.
    setAiMode(false);
    _addItemsOn = true;
    _titleController->setText(title);
    rebuild();
    rebuildPending();
}

// Blank text adds no row, but the field is cleared either way. Other text is kept exactly as
// typed, including spaces at the ends.
void ListBottomsheet::addPendingItem() {
    const QString text = _itemController->text();
    if (!text.trimmed().isEmpty()) {
        ListItemModel item;
        item.isdone = false;
        item.order = 0;
        item.text = text;
        item.time = DateTime::now();
        _pendingItems.append(item);
        rebuildPending();
    }
    // Clearing the controller also empties the visible field through the textChanged connection.
    _itemController->clear();
}

// Enter has two meanings in manual mode. While items are being added and the item field holds
// text, it adds that item; with the field empty it saves. Typing "milk" and pressing Enter twice
// therefore adds milk and then saves the list.
void ListBottomsheet::onEnter() {
    if (_aiMode)
        return;
    if (_addItemsOn && !_itemController->text().trimmed().isEmpty()) {
        addPendingItem();
        return;
    }
    save();
}

// The save button and Enter both end here. _closing lets only the first call through, so a double
// click cannot store the list twice, and it also makes the sheet ignore an AI draft that arrives
// late.
void ListBottomsheet::save() {
    if (_closing)
        return;
    const QString text = _titleController->text();
    _closing = true;
    // A blank title closes the sheet as well, with an error message and no result; nothing typed
    // is stored.
    if (text.trimmed().isEmpty()) {
        closeOwnRoute(this);
        AppSnackbar::show(currentTexts().emptyListMessage(),
                          SnackOptions{.type = SnackType::error});
        return;
    }
    if (!_list) {
        ListModel list;
        list.title = text;
        list.category = _category.value_or(QString());
        list.date = DateTime::now();
        list.favorite = _favorite;
        // The flag is text on a ListModel but a bool on a ListItemModel.
        list.isdone = QStringLiteral("false");
        list.order = 0;
        list.favoriteOrder = 0;
        list.categoryOrder = 0;
        std::optional<DateTime> at;
        // A picked time wins over the category's default: with a default of 10:30 and a choice of
        // 18:00 the reminder is set for 18:00. Without either, the list is stored with no
        // reminder.
        if (_reminderOn == 1)
            at = _userPickedTime ? _pickedTime : _defaultReminderTime;
        const QString key = list.firestoreID;
        // The route closes before storing begins, so the key tells the caller which list was
        // submitted, not that it was stored. A failure shows up later as a message from
        // storeNewList().
        closeOwnRoute(this, QVariant(key));
        async::fireAndForget(storeNewList(_scope, list, _pendingItems, at),
                             QStringLiteral("list save"));
        return;
    }
    // Without a chosen category, for example because the stored one no longer exists, the list
    // keeps the key it had. The category order is carried over unchanged.
    ListModel edited = _list->copyWith({.title = text,
                                        .favorite = _favorite,
                                        .category = _category ? *_category : _list->category,
                                        .categoryOrder = _list->categoryOrder});
    // Category defaults are not applied when editing, so only a time picked in this sheet leads to
    // a reminder here.
    const std::optional<DateTime> at =
        _reminderOn == 1 && _pickedTime ? _pickedTime : std::optional<DateTime>();
    async::fireAndForget(storeEditedList(_scope, edited, at), QStringLiteral("list save"));
    closeOwnRoute(this, QVariant(edited.firestoreID));
}

// For callers that do not need the result. It returns at once, and the sheet then works with the
// scope that was current at this call.
void ListBottomsheet::show(QWidget* context, std::optional<ListModel> list,
                           std::optional<QString> initialCategory) {
    Options options;
    options.scope = AppScope::current();
    options.list = std::move(list);
    options.initialCategory = std::move(initialCategory);
    async::fireAndForget(showAndWait(context, std::move(options)), QStringLiteral("list sheet"));
}

// Completes when the route has closed. After a save the value holds the list's key.
QCoro::Task<std::optional<QVariant>> ListBottomsheet::showAndWait(QPointer<QWidget> context,
                                                                  Options options) {
    Navigator* navigator = Navigator::of(context.data());
    // Tested before the sheet is created: the sheet has no parent at first, so without a navigator
    // nobody would take it over.
    if (!navigator)
        co_return std::nullopt;
    auto* sheet = new ListBottomsheet(std::move(options));
    auto showing = navigator->showSheet(
        sheet, RouteSettings{.name = QStringLiteral("listBottomsheet"), .kind = RouteKind::sheet});
    std::optional<QVariant> result = co_await std::move(showing);
    co_return result;
}

}  // namespace brevola
