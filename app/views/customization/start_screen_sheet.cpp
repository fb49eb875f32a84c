/*
 * Fills two choice sheets from notifier state and writes the picked row back. Both go round the
 * same loop: the constructor subscribes and fills the list once, a published change or a language
 * switch rebuilds the whole list, and a tapped row starts a detached coroutine that stores the
 * value and then pops the sheet. Rows and coroutines reach the sheet through a QPointer, because
 * it can be destroyed while a store is still pending.
 */
#include "views/customization/start_screen_sheet.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "models/activity_icons.h"
#include "shell/navigator.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/default_category_notifier.h"
#include "view_models/notifiers/home_start_screen_notifier.h"

#include <QEvent>

namespace brevola {

// ---- start screen

StartScreenSheet::StartScreenSheet(AppScope* scope, QWidget* parent)
    : ChoiceSheet(QStringLiteral("home"), parent), _scope(scope) {
    setObjectName(QStringLiteral("startScreenSheet"));
    // With no scope there is nothing to follow, but the list is still filled below. Passing this
    // as the context ends the connection together with the sheet.
    if (_scope)
        connect(&_scope->homeStartScreen(), &Notifier::changed, this, [this] { refresh(); });
    refresh();
}

StartScreenSheet::Choice StartScreenSheet::describe(qint64 value) {
    const S s = currentTexts();
    switch (value) {
        case 1:
            return {QStringLiteral("favorite"), s.favorites()};
        case 2:
            return {QStringLiteral("task_alt"), s.completed()};
        case 3:
            return {QStringLiteral("calendar_month"), s.calendar()};
        default:
            return {QStringLiteral("list"), s.allTasks()};
    }
}

QCoro::Task<void> StartScreenSheet::show(QPointer<QWidget> context) {
    Navigator* nav = context ? Navigator::of(context) : nullptr;
    if (!nav)
        co_return;
    auto showing = nav->showSheet(new StartScreenSheet(AppScope::current()));
    co_await std::move(showing);
}

void StartScreenSheet::refresh() {
    const S s = currentTexts();
    setTexts(s.startScreen(), s.startScreenSubtitle());
    // Without a scope the state counts as 0, so the "all tasks" row carries the mark.
    const qint64 current = _scope ? _scope->homeStartScreen().state() : 0;
    QList<Option> options;
    QPointer<StartScreenSheet> self(this);
    for (qint64 value = 0; value < 4; ++value) {
        const Choice c = describe(value);
        // The row captures copies of the guarded pointer and the value, since it runs long after
        // this loop has ended. With a state of 2, the third row (completed) is the marked one.
        options.append({c.icon, c.label, value == current, [self, value] {
                            async::fireAndForget(chooseStartScreen(self, value));
                        }});
    }
    setOptions(options);
}

void StartScreenSheet::changeEvent(QEvent* event) {
    ChoiceSheet::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

QCoro::Task<void> chooseStartScreen(QPointer<StartScreenSheet> sheet, qint64 value) {
    QPointer<AppScope> scope = sheet ? sheet->scope() : nullptr;
    if (!scope)
        co_return;
    // The store is awaited before the pop, so a store that throws leaves the sheet open. The sheet
    // is tested again after the wait because it may have been destroyed meanwhile.
    auto storing = scope->homeStartScreen().set(value);
    co_await std::move(storing);
    if (!sheet)
        co_return;
    if (Navigator* nav = Navigator::of(sheet))
        nav->pop();
}

// ---- default category

DefaultCategorySheet::DefaultCategorySheet(AppScope* scope, QWidget* parent)
    : ChoiceSheet(QStringLiteral("category"), parent), _scope(scope) {
    setObjectName(QStringLiteral("defaultCategorySheet"));
    if (_scope) {
        // Two sources feed this list: the categories supply the rows and the default category
        // supplies the mark, so a change in either one rebuilds it.
        connect(&_scope->categories(), &Notifier::changed, this, [this] { refresh(); });
        connect(&_scope->defaultCategory(), &Notifier::changed, this, [this] { refresh(); });
    }
    refresh();
}

QCoro::Task<void> DefaultCategorySheet::show(QPointer<QWidget> context) {
    if (!context)
        co_return;
    Navigator* nav = Navigator::of(context);
    if (!nav)
        co_return;
    auto showing = nav->showSheet(new DefaultCategorySheet(AppScope::current()));
    co_await std::move(showing);
}

void DefaultCategorySheet::refresh() {
    const S s = currentTexts();
    setTexts(s.defaultCategory(), s.defaultCategorySubtitle());
    // An empty optional stands both for "no default chosen" and for a missing scope; either way
    // the first row is marked.
    const std::optional<QString> current =
        _scope ? _scope->defaultCategory().state() : std::nullopt;
    QPointer<DefaultCategorySheet> self(this);
    QList<Option> options;
    options.append({QStringLiteral("block"), s.noDefaultCategory(), !current, [self] {
                        async::fireAndForget(chooseDefaultCategory(self, std::nullopt));
                    }});
    if (_scope) {
        for (const CategoriesModel& c : _scope->categories().state()) {
            // The id is copied because c refers to a list element that the tap handler outlives.
            const QString key = c.categoryID;
            // An icon key without a known icon falls back to "apps". The mark goes by id, not by
            // name, so of two categories with the same name only the chosen one is marked.
            options.append({activityIcon(c.iconKey).value_or(QStringLiteral("apps")), c.name,
                            current && *current == key, [self, key] {
                                async::fireAndForget(chooseDefaultCategory(self, key));
                            }});
        }
    }
    setOptions(options);
}

void DefaultCategorySheet::changeEvent(QEvent* event) {
    ChoiceSheet::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

QCoro::Task<void> chooseDefaultCategory(QPointer<DefaultCategorySheet> sheet,
                                        std::optional<QString> key) {
    QPointer<AppScope> scope = sheet ? sheet->scope() : nullptr;
    if (!scope)
        co_return;
    // An empty key is passed on like any other value; it is how the first row stores "no default".
    auto storing = scope->defaultCategory().set(key);
    co_await std::move(storing);
    if (!sheet)
        co_return;
    if (Navigator* nav = Navigator::of(sheet))
        nav->pop();
}

AppScope* StartScreenSheet::scope() const {
    return _scope.data();
}

AppScope* DefaultCategorySheet::scope() const {
    return _scope.data();
}

}  // namespace brevola
