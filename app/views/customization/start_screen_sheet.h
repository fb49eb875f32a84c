#pragma once
// The sheets of the settings page's "Start screen" and "Default Category" tiles: a list of
// choices with the current one marked. A tap stores the choice through its notifier and,
// once stored, closes the sheet; a dismissal stores nothing. Each sheet follows its
// notifier, so the mark moves as soon as the new value is published.

#include "views/customization/choice_sheet.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

namespace brevola {

class AppScope;

class StartScreenSheet : public ChoiceSheet {
    Q_OBJECT
public:
    explicit StartScreenSheet(AppScope* scope, QWidget* parent = nullptr);

    struct Choice {
        QString icon;  // a Material icon name
        QString label;
    };
    // The icon and label of a start tab (0 all tasks, 1 favourites, 2 completed, 3 calendar,
    // anything else all tasks), in the current language.
    static Choice describe(qint64 value);
    // Opens the sheet over the context's navigator; completes when it is closed.
    static QCoro::Task<void> show(QPointer<QWidget> context);

    AppScope* scope() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    QPointer<AppScope> _scope;
};

class DefaultCategorySheet : public ChoiceSheet {
    Q_OBJECT
public:
    explicit DefaultCategorySheet(AppScope* scope, QWidget* parent = nullptr);

    // Opens the sheet while the context is still shown; completes when it is closed.
    static QCoro::Task<void> show(QPointer<QWidget> context);

    AppScope* scope() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    QPointer<AppScope> _scope;
};

// The rows' tap actions: store, then close the sheet while it is still shown.
QCoro::Task<void> chooseStartScreen(QPointer<StartScreenSheet> sheet, qint64 value);
QCoro::Task<void> chooseDefaultCategory(QPointer<DefaultCategorySheet> sheet,
                                        std::optional<QString> key);

}  // namespace brevola
