/*
 * Draws the task editor from state that outlives its controls: the choices sit in _values and the
 * texts in three controllers, so controls can be thrown away and made again at will. The
 * constructor fills that state and creates five lasting hosts; buildTop() then fills the manual
 * and AI pages, and rebuild() the option, attachment and category rows. Handlers write to _values
 * first and call rebuild() where other controls have to follow. A change of theme or of the
 * visible sections runs both builders.
 */
#include "views/task_screen/task_editor_sheet.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "models/modal_customization_config.h"
#include "models/repeat_rule.h"
#include "shell/navigator.h"
#include "themes/themes.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/category_defaults_notifier.h"
#include "view_models/notifiers/default_category_notifier.h"
#include "view_models/notifiers/modal_customization_notifier.h"
#include "views/common/view_icons.h"
#include "views/task_screen/close_own_route.h"
#include "views/task_screen/repeat_rule_controls.h"
#include "views/task_screen/repeat_widget.h"
#include "widgets/ai_create_banner.h"
#include "widgets/bottom_sheet_add_favorite.h"
#include "widgets/bottom_sheet_datepicker.h"
#include "widgets/bottom_sheet_datetime_picker.h"
#include "widgets/create_plus_category_row.h"
#include "widgets/manual_entry_chip.h"
#include "widgets/material_icons.h"
#include "widgets/require_ai_sign_in.h"
#include "widgets/tasks_bottom_sheet_container.h"
#include "widgets/tasks_bottom_sheet_text.h"
#include "widgets/tasks_bottom_sheet_title.h"
#include "widgets/text_controller.h"
#include "widgets/theme_binding.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace brevola {
namespace {

// Without a scope there is no customization to ask, so each section counts as visible.
bool visible(AppScope* scope, SectionKey key) {
    return !scope || scope->modalCustomization().state().isVisible(key);
}

// Replaces what a host shows with one new widget (or nothing).
void replaceIn(QWidget* host, QWidget* next) {
    // The cast is unchecked: a host must come from makeHost(), which gives it a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(host->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Deletion waits for the event loop, so the old widget is hidden now; otherwise it
            // could show beside the new one.
            w->hide();
            w->deleteLater();  // a handler of one of its controls may still be running
        }
        // takeAt() hands over the layout item, which does not own its widget; the two are freed
        // separately.
        delete item;
    }
    if (next)
        layout->addWidget(next);
    // A builder that returns null thereby removes its row, and the empty host takes up no room.
    host->setVisible(next != nullptr);
}

QWidget* makeHost(QWidget* parent) {
    auto* host = new QWidget(parent);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    return host;
}

}  // namespace

// The controllers belong to the sheet and not to the fields, so typed text survives each
// buildTop(). The state has to be complete before the first build, because the builders only read
// it.
TaskEditorSheet::TaskEditorSheet(Options options, QWidget* parent)
    : QWidget(parent),
      _scope(options.scope),
      _task(std::move(options.task)),
      _title(new TextController({}, this)),
      _description(new TextController({}, this)),
      _prompt(new TextController({}, this)) {
    setObjectName(QStringLiteral("taskBottomsheet"));
    const DateTime now = DateTime::now();
    // A copy taken once: both exists() and the entries of the category row work on this list.
    if (_scope)
        _categories = _scope->categories().state();
    auto exists = [this](const QString& key) {
        return std::any_of(_categories.begin(), _categories.end(),
                           [&key](const CategoriesModel& c) { return c.categoryID == key; });
    };
    // A given task means editing. forEdit() is also told whether the task's category is still in
    // the list.
    if (_task) {
        _title->setText(_task->title);
        _description->setText(_task->text);
        _values =
            TaskSheetValues::forEdit(*_task, options.initialCategory, exists(_task->category), now);
    } else {
        _values = TaskSheetValues::forNew(options.initialCategory, options.initialDate, now);
        // The default category steps in only when nothing is selected yet, and only if it is in
        // the list; a default that has since been deleted leaves the selection empty.
        if (!_values.selectedCategory && _scope) {
            const std::optional<QString> fallback = _scope->defaultCategory().state();
            if (fallback && exists(*fallback))
                _values.selectedCategory = fallback;
        }
    }
    // Runs before anything is built, so the first rows already show what the category brings
    // along.
    applyCategoryDefaults();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // These five hosts stay for the life of the sheet and must exist before buildTop() and
    // rebuild(), which replace only their contents.
    _manual = new QWidget;
    _ai = new QWidget;
    _options = makeHost(nullptr);
    _attachments = makeHost(nullptr);
    _category = makeHost(nullptr);
    _container = new TasksBottomSheetContainer(
        Themes::tokens().primary, {_manual, _ai, _options, _attachments, _category},
        [this] { save(); }, this);
    column->addWidget(_container);
    buildTop();
    rebuild();
    if (_scope) {
        // Passing the sheet as context ends the connection when the sheet is destroyed, so the
        // lambda cannot run on a dead object.
        connect(&_scope->modalCustomization(), &Notifier::changed, this, [this] {
            buildTop();
            rebuild();
        });
    }
    bindTheme(this, [this](const ThemeTokens& t) {
        // Colours and sizes are read from the tokens while building, so a new theme needs both
        // builders as well as the sheet colour.
        _container->setSheetColour(t.primary);
        buildTop();
        rebuild();
    });
}

TaskEditorSheet::~TaskEditorSheet() = default;

QCoro::Task<std::optional<QVariant>> TaskEditorSheet::show(QPointer<QWidget> context,
                                                           Options options) {
    Navigator* navigator = Navigator::of(context.data());
    // With no navigator no sheet is created, and the caller gets the same empty result as for a
    // sheet closed without a value.
    if (!navigator)
        co_return std::nullopt;
    auto* sheet = new TaskEditorSheet(std::move(options));
    auto showing =
        navigator->showSheet(sheet, RouteSettings{.name = QStringLiteral("taskBottomsheet")});
    std::optional<QVariant> result = co_await std::move(showing);
    co_return result;
}

void TaskEditorSheet::buildTop() {
    const ThemeTokens t = Themes::tokens();
    const S s = currentTexts();
    const QColor colour = t.fontColor;
    // A widget can hold one layout only, so the old one has to go before the new one is made.
    // Deleting a layout leaves its widgets alive, hence the loop after it. The children are
    // deleted at once, unlike in replaceIn(), so this must not be called from a handler of one of
    // them.
    delete _manual->layout();
    for (QWidget* w : _manual->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete w;
    delete _ai->layout();
    for (QWidget* w : _ai->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete w;

    auto* manual = new QVBoxLayout(_manual);
    manual->setContentsMargins(0, 0, 0, 0);
    manual->setSpacing(t.space.s);
    auto* title = new TasksBottomSheetTitle(colour, _title, s.enterTask(),
                                            TasksBottomSheetTitle::kDefaultIcon, _manual);
    title->setObjectName(QStringLiteral("titleField"));
    manual->addWidget(title);
    auto* description = new TasksBottomSheetText(colour, _description, _manual);
    description->setObjectName(QStringLiteral("descriptionField"));
    manual->addWidget(description);
    // Only the way into AI mode depends on the section. The AI page is built regardless, so a
    // sheet already in AI mode keeps its page if the section gets hidden.
    if (visible(_scope, SectionKey::taskAi)) {
        manual->addWidget(new AiCreateBanner(
            colour, s.aiCreateTaskTitle(), s.aiCreateTaskSubtitle(),
            [this] {
                // Without a sign-in the sheet simply stays on the manual page.
                if (requireAiSignIn())
                    setAiMode(true);
            },
            _manual));
    }

    auto* ai = new QVBoxLayout(_ai);
    ai->setContentsMargins(0, 0, 0, 0);
    ai->setSpacing(t.space.s);
    ai->addWidget(new ManualEntryChip(
        s.manualEntry(), [this] { setAiMode(false); }, _ai));
    ai->addWidget(new TasksBottomSheetAiText(
        _prompt, AiType::task, [this](AiResult result) { onGeneratePressed(result); }, _ai));
    // The pages share one place, and the mode is taken from _values so that building again does
    // not throw the user out of AI mode.
    _manual->setVisible(!_values.aiMode);
    _ai->setVisible(_values.aiMode);
}

void TaskEditorSheet::setAiMode(bool on) {
    _values.aiMode = on;
    // In AI mode Enter belongs to the prompt (it generates); it saves only in manual mode.
    if (on)
        _container->setSubmit({});
    else
        _container->setSubmit([this] { save(); });
    _manual->setVisible(!on);
    _ai->setVisible(on);
    // Focus is set last because hiding the page that holds it makes Qt move it elsewhere. The
    // fields are looked up each time, as buildTop() replaces them and a stored pointer would
    // dangle.
    if (on) {
        if (auto* prompt = _ai->findChild<TasksBottomSheetAiText*>())
            prompt->prompt()->setFocus(Qt::OtherFocusReason);
    } else if (auto* field = _manual->findChild<TasksBottomSheetTitle*>()) {
        field->field()->setFocus(Qt::OtherFocusReason);
    }
}

// Replaces both texts, including anything typed before, and returns to the manual page, where the
// result can be edited. Nothing is saved here.
void TaskEditorSheet::onGeneratePressed(const AiResult& result) {
    _title->setText(result.value(QStringLiteral("title")));
    _description->setText(result.value(QStringLiteral("description")));
    setAiMode(false);
}

void TaskEditorSheet::rebuild() {
    const ThemeTokens t = Themes::tokens();
    QString focused;
    // Read before the rows are replaced, since hiding a focused control moves the focus. A control
    // without an object name is not remembered.
    if (QWidget* f = focusWidget(); f && !f->objectName().isEmpty())
        focused = f->objectName();
    replaceIn(_options, optionRow(t));
    replaceIn(_attachments, attachmentRow(t));
    replaceIn(_category, categoryRow(t));
    if (!focused.isEmpty()) {
        for (QWidget* host : {_options, _attachments, _category}) {
            if (auto* again = host->findChild<QWidget*>(focused); again && again->isVisibleTo(this))
                again->setFocus(Qt::OtherFocusReason);
        }
    }
    // The rows may have appeared, vanished or changed size, so the surrounding layout is told to
    // ask for the size hint again.
    updateGeometry();
}

QWidget* TaskEditorSheet::optionRow(const ThemeTokens& t) {
    const bool favourite = visible(_scope, SectionKey::taskFavorite);
    const bool repeat = visible(_scope, SectionKey::taskRepeat);
    const bool date = visible(_scope, SectionKey::taskDate);
    const bool reminder = visible(_scope, SectionKey::taskDatetime);
    // Null makes rebuild() hide the whole host, margins included.
    if (!favourite && !repeat && !date && !reminder)
        return nullptr;
    const QColor colour = t.fontColor;
    // One reading of the clock serves the date label, the picker's first shown day and the
    // reminder's day, so they cannot disagree around midnight.
    const DateTime now = DateTime::now();
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("optionRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, t.space.s, 0, t.space.s);
    layout->setSpacing(t.space.l);
    layout->addStretch(1);
    if (favourite) {
        // Only stores the value; the next rebuild() hands it to a new button.
        auto* button = new BottomSheetAddFavorite(
            colour, [this](int value) { _values.favorite = value; }, int(_values.favorite), row);
        button->setObjectName(QStringLiteral("favoriteButton"));
        layout->addWidget(button);
    }
    if (repeat) {
        layout->addWidget(new RepeatWidget(
            colour, _values.repeatPattern, _values.repeatFrom, _values.repeatUntil,
            [this](std::optional<QString> pattern, DateTime from, std::optional<DateTime> until) {
                // The values go in first, because rebuild() makes the new repeat button and its
                // neighbours from them.
                _values.chooseRepeat(std::move(pattern), from, until);
                rebuild();
            },
            row));
    }
    if (date) {
        BottomSheetDatepicker::Options options;
        options.colour = colour;
        options.label = _values.dateLabel(currentTexts(), now);
        options.initialDay = _values.pickerInitialDate(now).toQDateTime().date();
        // The pick may arrive after the sheet has gone, hence the guarded pointer instead of a
        // plain this.
        options.onPicked = [self = QPointer(this)](QDate day) {
            if (!self)
                return;
            // Made from year, month and day alone, so no time of day is carried into the due date.
            const DateTime picked(day.year(), day.month(), day.day());
            self->_values.pickDueDate(picked);
            self->rebuild();
            // Started last and not waited for: the row already shows the new date while the
            // reminder question is still open.
            async::fireAndForget(self->askReminderFor(picked), QStringLiteral("due date reminder"));
        };
        layout->addWidget(new BottomSheetDatepicker(std::move(options), row));
    }
    // Two conditions apply: the section must be visible and the current values must allow a
    // reminder button.
    if (reminder && _values.reminderButtonShown()) {
        auto* button = new BottomSheetDatetimePicker(
            colour,
            [this](std::optional<QDateTime> chosen) {
                // An empty choice is passed on as no reminder.
                _values.chooseReminder(chosen ? std::optional(DateTime::fromQDateTime(*chosen))
                                              : std::nullopt);
            },
            _values.toBeDoneDate(now).toQDateTime().date(), row);
        button->setObjectName(QStringLiteral("reminderButton"));
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return row;
}

QWidget* TaskEditorSheet::attachmentRow(const ThemeTokens& t) {
    const bool gallery = visible(_scope, SectionKey::taskGallery);
    // An attached image keeps the row even when the gallery section is hidden, so it can still be
    // seen and removed.
    if (!gallery && !_values.attachedImage)
        return nullptr;
    const S s = currentTexts();
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("attachmentRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, t.space.s);
    layout->setSpacing(t.space.s);
    layout->addStretch(1);
    // The first arg() call fills %1 to %3 together, and each later one fills the lowest marker
    // left, so their order must stay radius, vertical padding, horizontal padding. A radius above
    // 100 is swapped for half the minimum tap height: with a height of 48 that is 24, which rounds
    // the ends fully.
    const QString chipStyle =
        QStringLiteral(
            "QPushButton, QWidget#imageAttached { color: %1; background: %2;"
            " border: 1px solid %3; border-radius: %4px; padding: %5px %6px; }"
            "QPushButton:focus { border: 2px solid %1; }")
            .arg(cssColour(t.fontColor), cssColour(t.fontColorAt(0.08)),
                 cssColour(t.fontColorAt(0.25)))
            .arg(t.radius.full > 100 ? t.tap.minimum / 2 : t.radius.full)
            .arg(t.space.xs)
            .arg(t.space.m);
    if (gallery) {
        auto* chip =
            new QPushButton(glyphIcon(u"image", t.icon.small, t.fontColor), s.gallery(), row);
        chip->setObjectName(QStringLiteral("galleryChip"));
        chip->setFont(t.text(13));
        chip->setMinimumHeight(t.tap.minimum);
        chip->setStyleSheet(chipStyle);
        connect(chip, &QPushButton::clicked, this, [this] { attachImage(); });
        layout->addWidget(chip);
    }
    if (_values.attachedImage) {
        auto* box = new QWidget(row);
        // The shared style sheet selects the box by this name, so the two have to change together.
        box->setObjectName(QStringLiteral("imageAttached"));
        // Makes a plain QWidget paint the background and border from its style sheet.
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(chipStyle);
        auto* inner = new QHBoxLayout(box);
        inner->setContentsMargins(t.space.s, 0, t.space.xs, 0);
        auto* check = new QLabel(iconText(*materialIconCodePoint(u"check_circle")), box);
        check->setFont(t.iconFont(t.icon.small));
        check->setStyleSheet(QStringLiteral("color: %1; border: none; background: none;")
                                 .arg(cssColour(t.fontColor)));
        inner->addWidget(check);
        auto* text = new QLabel(s.imageAttached(), box);
        text->setFont(t.text(13));
        text->setStyleSheet(QStringLiteral("color: %1; border: none; background: none;")
                                .arg(cssColour(t.fontColor)));
        // Keeps QLabel from treating a translation that looks like markup as rich text.
        text->setTextFormat(Qt::PlainText);
        inner->addWidget(text);
        auto* close = new QToolButton(box);
        close->setObjectName(QStringLiteral("removeImage"));
        close->setText(iconText(MaterialIcon::close));
        close->setFont(t.iconFont(t.icon.small));
        // The button's text is an icon glyph, which a screen reader cannot read out usefully.
        close->setAccessibleName(QStringLiteral("Remove image"));
        close->setToolTip(close->accessibleName());
        // A QToolButton takes focus by Tab only; this lets a click give it focus too.
        close->setFocusPolicy(Qt::StrongFocus);
        close->setStyleSheet(
            QStringLiteral("QToolButton { color: %1; border: none; background: none; }")
                .arg(cssColour(t.fontColor)));
        connect(close, &QToolButton::clicked, this, [this] { clearImage(); });
        inner->addWidget(close);
        layout->addWidget(box);
    }
    layout->addStretch(1);
    return row;
}

QWidget* TaskEditorSheet::categoryRow(const ThemeTokens& t) {
    const S s = currentTexts();
    CreatePlusCategoryRow::Options options;
    options.selectedKey = _values.selectedCategory;
    options.rowColour = t.fontColor;
    options.contrastColour = t.primary;
    // An empty list gets its own hint, as there would be nothing to select.
    options.hint = _categories.isEmpty() ? s.noCategories() : s.selectCategory();
    options.onCategory = [this](const QString& key) {
        chooseCategory(key);
    };
    options.onSubmit = [this] {
        save();
    };
    options.label = _task ? s.update() : s.create();
    for (const CategoriesModel& c : _categories)
        options.entries.append(CategoryChoice{c.categoryID, c.name});
    // Hiding the section removes only the choice: the row also carries the save button and is
    // therefore built in any case.
    options.showCategory = visible(_scope, SectionKey::taskCategory);
    auto* row = new CreatePlusCategoryRow(std::move(options));
    row->setObjectName(QStringLiteral("categoryRow"));
    // There may be no choice when the category section is hidden, while the button is always
    // expected.
    if (row->choice())
        row->choice()->setObjectName(QStringLiteral("categoryChoice"));
    row->button()->setObjectName(QStringLiteral("saveButton"));
    return row;
}

void TaskEditorSheet::chooseCategory(const QString& key) {
    _values.selectedCategory = key;
    // Reads the key stored just above, and has to run before rebuild() so that the rows show the
    // values the defaults changed.
    applyCategoryDefaults();
    rebuild();
}

void TaskEditorSheet::applyCategoryDefaults() {
    // An empty key counts as no category, so no defaults are looked up for it.
    if (!_scope || !_values.selectedCategory || _values.selectedCategory->isEmpty())
        return;
    _values.applyCategoryDefaults(_scope->categoryDefaults().getFor(*_values.selectedCategory),
                                  DateTime::now());
}

void TaskEditorSheet::closeWith(std::optional<QVariant> value) {
    closeOwnRoute(this, std::move(value));
}

}  // namespace brevola
