/*
 * Runs the sheet that creates or edits a note. The constructor settles the starting category,
 * favourite and reminder, and rebuild() draws the controls below the title from those members; the
 * controls' callbacks write back into them. save() turns the members into a NoteModel, starts a
 * store coroutine and closes the route without waiting for it. The coroutines therefore take their
 * data by value and do not touch the sheet.
 */
#include "views/notes/note_bottomsheet.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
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
#include "view_models/notifiers/modal_customization_notifier.h"
#include "view_models/notifiers/notes_notifier.h"
#include "views/task_screen/close_own_route.h"
#include "widgets/app_snackbar.h"
#include "widgets/bottom_sheet_add_favorite.h"
#include "widgets/bottom_sheet_datetime_picker.h"
#include "widgets/create_plus_category_row.h"
#include "widgets/reminder_result.h"
#include "widgets/tasks_bottom_sheet_container.h"
#include "widgets/tasks_bottom_sheet_title.h"
#include "widgets/text_controller.h"
#include "widgets/theme_binding.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace brevola {
namespace {

// Without a scope there are no customization settings to ask, so each section counts as shown.
bool visible(AppScope* scope, SectionKey key) {
    return !scope || scope->modalCustomization().state().isVisible(key);
}

QCoro::Task<void> storeNewNote(QPointer<AppScope> scope, NoteModel note,
                               std::optional<DateTime> reminderAt) {
    if (!scope)
        co_return;
    try {
        // The reminder is armed only after the note was added, so a failed add leaves no reminder
        // for a note that was not stored.
        auto adding = scope->notes().addNote(note);
        co_await std::move(adding);
    } catch (const std::exception&) {
        // The sheet was told to close before the outcome was known, so the error is shown as a
        // snackbar that names the note by its title.
        AppSnackbar::show(currentTexts().somethingWentWrong(),
                          SnackOptions{.message = note.title, .type = SnackType::error});
        co_return;
    }
    if (reminderAt) {
        auto arming = NotificationsService::instance().scheduleFor(*reminderAt, note.firestoreID,
                                                                   notePayload(), note.title);
        const ReminderResult result = co_await std::move(arming);
        showReminderResult(result);
    }
    async::fireAndForget(ReviewService::instance().onSaved(), QStringLiteral("review"));
}

QCoro::Task<void> storeEditedNote(QPointer<AppScope> scope, NoteModel note,
                                  std::optional<DateTime> reminderAt) {
    if (!scope)
        co_return;
    // An exception here is not caught but passes to the fireAndForget call in save(), and the
    // reminder and review steps are skipped.
    auto updating = scope->notes().updateNote(note);
    co_await std::move(updating);
    if (reminderAt) {
        auto arming = NotificationsService::instance().scheduleFor(*reminderAt, note.firestoreID,
                                                                   notePayload(), note.title);
        const ReminderResult result = co_await std::move(arming);
        showReminderResult(result);
    }
    async::fireAndForget(ReviewService::instance().onSaved(), QStringLiteral("review"));
}

}  // namespace

// Only the note is moved out of options, so options.initialCategory can still be read in the body.
NoteBottomsheet::NoteBottomsheet(Options options, QWidget* parent)
    : QWidget(parent),
      _scope(options.scope),
      _note(std::move(options.note)),
      _category(options.initialCategory),
      _title(new TextController({}, this)) {
    setObjectName(QStringLiteral("noteBottomsheet"));
    if (_scope)
        _categories = _scope->categories().state();
    if (_note) {
        _title->setText(_note->title);
        _favorite = int(_note->favorite);
        // A category that is no longer in the list is not selected; save() then falls back to the
        // note's own key.
        if (exists(_note->category))
            _category = _note->category;
    } else if (!options.initialCategory && _scope) {
        // The default category is used only for a new note opened without a category, and only if
        // it still exists.
        const std::optional<QString> fallback = _scope->defaultCategory().state();
        if (fallback && exists(fallback))
            _category = fallback;
    }
    // Has to come before the first rebuild(), which hands _favorite to the favourite button as it
    // is created.
    _applyCategoryDefaults(_category);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const S s = currentTexts();
    auto* title = new TasksBottomSheetTitle(Themes::tokens().fontColor, _title, s.enterNote(),
                                            TasksBottomSheetTitle::kDefaultIcon);
    title->setObjectName(QStringLiteral("titleField"));
    // The title field stays outside _body, so rebuild() can replace what is below it without
    // touching the typed text.
    _body = new QWidget;
    new QVBoxLayout(_body);
    _body->layout()->setContentsMargins(0, 0, 0, 0);
    _container = new TasksBottomSheetContainer(
        Themes::tokens().primary, {title, _body}, [this] { save(); }, this);
    column->addWidget(_container);
    rebuild();
    if (_scope)
        connect(&_scope->modalCustomization(), &Notifier::changed, this, [this] { rebuild(); });
    // The controls in _body take their colours when they are created, so a theme change needs a
    // rebuild as well as the new sheet colour.
    bindTheme(this, [this](const ThemeTokens& t) {
        _container->setSheetColour(t.primary);
        rebuild();
    });
}

bool NoteBottomsheet::exists(const std::optional<QString>& key) const {
    if (!key)
        return false;
    return std::any_of(_categories.begin(), _categories.end(),
                       [&key](const CategoriesModel& c) { return c.categoryID == *key; });
}

// Applies to new notes only: an existing note keeps its own favourite value. A default that the
// category does not set leaves the current value alone.
void NoteBottomsheet::_applyCategoryDefaults(const std::optional<QString>& key) {
    if (!key || key->isEmpty() || _note || !_scope)
        return;
    const std::optional<CategoryDefaultsModel> defaults = _scope->categoryDefaults().getFor(*key);
    if (!defaults)
        return;
    if (defaults->defaultPriority)
        _favorite = *defaults->defaultPriority;
    if (defaults->notificationsOn.value_or(false) && defaults->defaultReminderMinutes) {
        // Counted from the moment the category is applied, not from saving: 30 minutes applied at
        // 14:00 gives 14:30 even if the note is saved at 14:10.
        _defaultTime = DateTime::now() + std::chrono::minutes(*defaults->defaultReminderMinutes);
        _reminder = 1;
    }
}

// Replaces the whole content of _body from the current members. It runs after a change of
// category, theme or section visibility, so a choice that must outlast it has to be kept in a
// member, not in a control.
void NoteBottomsheet::rebuild() {
    const ThemeTokens& t = Themes::tokens();
    const S s = currentTexts();
    QString focused;
    if (QWidget* f = focusWidget(); f && !f->objectName().isEmpty())
        focused = f->objectName();
    auto* layout = static_cast<QVBoxLayout*>(_body->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // Deletion is deferred because a rebuild can start inside a callback of one of these
            // widgets, as when a category is chosen; hiding takes the widget off the screen at
            // once.
            w->deleteLater();
        }
        // takeAt() gives up ownership of the item, and deleting the item does not delete its
        // widget.
        delete item;
    }
    // Hiding a section leaves out only its control; save() still stores the member behind it, such
    // as a favourite value from the category defaults.
    const bool favourite = visible(_scope, SectionKey::noteFavorite);
    const bool reminder = visible(_scope, SectionKey::noteDatetime);
    auto* options = new QWidget;
    options->setObjectName(QStringLiteral("optionRow"));
    auto* row = new QHBoxLayout(options);
    // The top margin is 16 when at least one of the two buttons is shown and 8 when the row is
    // empty.
    row->setContentsMargins(0, favourite || reminder ? 16 : 8, 0, 0);
    row->setSpacing(t.space.l);
    row->addStretch(1);
    if (favourite) {
        auto* button = new BottomSheetAddFavorite(
            t.fontColor, [this](int value) { _favorite = value; }, _favorite, options);
        button->setObjectName(QStringLiteral("favoriteButton"));
        row->addWidget(button);
    }
    if (reminder) {
        auto* button = new BottomSheetDatetimePicker(
            t.fontColor,
            [this](std::optional<QDateTime> chosen) {
                if (chosen) {
                    _reminder = 1;
                    _pickedTime = DateTime::fromQDateTime(*chosen);
                    _picked = true;
                } else {
                    // Clearing the time sets _reminder to 0, which makes save() ignore
                    // _defaultTime too, so this also switches off a reminder that came from the
                    // category.
                    _reminder = 0;
                    _pickedTime.reset();
                }
            },
            std::nullopt, options);
        button->setObjectName(QStringLiteral("reminderButton"));
        row->addWidget(button);
    }
    row->addStretch(1);
    layout->addWidget(options);
    layout->addSpacing(24);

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
    category.label = _note ? s.update() : s.create();
    for (const CategoriesModel& c : _categories)
        category.entries.append(CategoryChoice{c.categoryID, c.name});
    category.showCategory = visible(_scope, SectionKey::noteCategory);
    auto* categoryRow = new CreatePlusCategoryRow(std::move(category));
    categoryRow->setObjectName(QStringLiteral("categoryRow"));
    if (categoryRow->choice())
        categoryRow->choice()->setObjectName(QStringLiteral("categoryChoice"));
    categoryRow->button()->setObjectName(QStringLiteral("saveButton"));
    layout->addWidget(categoryRow);
    if (!focused.isEmpty()) {
        if (auto* again = _body->findChild<QWidget*>(focused))
            again->setFocus(Qt::OtherFocusReason);
    }
}

// The defaults are applied before the rebuild so that the new favourite button starts with the
// category's priority.
void NoteBottomsheet::chooseCategory(const QString& key) {
    _category = key;
    _applyCategoryDefaults(_category);
    rebuild();
}

void NoteBottomsheet::save() {
    // The button and the container's submit callback both lead here; the flag keeps a second call
    // from storing the note twice while the sheet closes.
    if (_closing)
        return;
    const QString title = _title->text();
    if (title.isEmpty()) {
        AppSnackbar::show(currentTexts().cantSaveEmptyNoteTitle(),
                          SnackOptions{.type = SnackType::error});
        return;
    }
    // Set only after the title check, so the user can fill in an empty title and save again.
    _closing = true;
    if (!_note) {
        NoteModel note;
        note.title = title;
        note.date = DateTime::now();
        note.order = 0;
        note.favoriteOrder = 0;
        note.category = _category;
        note.favorite = _favorite;
        std::optional<DateTime> at;
        // A time the user picked wins over the category's default: with 18:00 picked and a default
        // of 14:30, the reminder is set for 18:00. With _reminder at 0, no time is passed on.
        if (_reminder == 1)
            at = _picked && _pickedTime ? _pickedTime : _defaultTime;
        // The key comes with the new NoteModel, so the route can return it before the store has
        // finished.
        const QString key = note.firestoreID;
        async::fireAndForget(storeNewNote(_scope, note, at), QStringLiteral("note save"));
        closeOwnRoute(this, QVariant(key));
        return;
    }
    // Starts from a copy of the original, so the fields this sheet does not edit keep their
    // values.
    NoteModel edited = *_note;
    edited.title = title;
    // If the note's category "work" is gone from the list and nothing else was chosen, _category
    // is empty and "work" is stored again.
    edited.category = _category ? _category : _note->category;
    edited.favorite = _favorite;
    // Only a time picked in this sheet arms a reminder; saving without a pick passes none to the
    // store coroutine.
    const std::optional<DateTime> at =
        _reminder == 1 && _picked ? _pickedTime : std::optional<DateTime>();
    async::fireAndForget(storeEditedNote(_scope, edited, at), QStringLiteral("note save"));
    closeOwnRoute(this, QVariant(edited.firestoreID));
}

void NoteBottomsheet::show(QWidget* context, std::optional<NoteModel> note,
                           std::optional<QString> initialCategory) {
    Options options;
    options.scope = AppScope::current();
    options.note = std::move(note);
    options.initialCategory = std::move(initialCategory);
    // The sheet's result is dropped here; a caller that needs the note's key awaits showAndWait()
    // instead.
    async::fireAndForget(showAndWait(context, std::move(options)), QStringLiteral("note sheet"));
}

QCoro::Task<std::optional<QVariant>> NoteBottomsheet::showAndWait(QPointer<QWidget> context,
                                                                  Options options) {
    Navigator* navigator = Navigator::of(context.data());
    // Checked before the sheet is created, because the sheet has no parent until the navigator
    // receives it.
    if (!navigator)
        co_return std::nullopt;
    auto* sheet = new NoteBottomsheet(std::move(options));
    auto showing = navigator->showSheet(
        sheet, RouteSettings{.name = QStringLiteral("noteBottomsheet"), .kind = RouteKind::sheet});
    // Resumes when the sheet's route ends; after a save the value is the note's firestoreID, as
    // passed to closeOwnRoute().
    std::optional<QVariant> result = co_await std::move(showing);
    co_return result;
}

}  // namespace brevola
