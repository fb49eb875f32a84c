#pragma once
// The one confirmation dialog: a card with an icon, a title, an optional message and one
// button per option, shown as a dialog route of the navigator (scrim, Escape and a press
// outside dismiss it with no value, focus kept inside). It is awaited; no nested event loop.

#include "shell/route.h"
#include "themes/theme_tokens.h"
#include "widgets/material_icons.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;

namespace brevola {

class GenericDialog : public QWidget {
    Q_OBJECT
public:
    GenericDialog(const QString& title, const std::optional<QString>& content, MaterialIcon icon,
                  const QStringList& labels, QWidget* parent = nullptr);

    // The dialog open over a window, if any (tests find it here).
    static GenericDialog* openOver(QWidget* window);

    void setRoute(Route* route) { _route = route; }
    void choose(int index);  // -1: dismissed
    // The modal surface around the card (the scrim).
    QWidget* surface() const { return parentWidget(); }
    QLabel* titleLabel() const { return _title; }
    QLabel* contentLabel() const { return _content; }  // null without a message

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyTheme(const ThemeTokens& tokens);

    QPointer<Route> _route;
    bool _announced = false;
    QLabel* _icon = nullptr;
    QLabel* _title = nullptr;
    QLabel* _content = nullptr;
    QList<QPushButton*> _buttons;
};

// Opens the dialog over the navigator of context; the index of the pressed label, or none.
QCoro::Task<std::optional<int>> openChoiceDialog(QPointer<QWidget> context, QString title,
                                                 std::optional<QString> content, MaterialIcon icon,
                                                 QStringList labels);

template <class T>
using DialogOptions = std::vector<std::pair<QString, std::optional<T>>>;

// The value of the pressed button (none for a button without a value), none when dismissed.
// options is called once, now.
template <class T>
QCoro::Task<std::optional<T>> showGenericDialog(QPointer<QWidget> context, QString title,
                                                std::optional<QString> content, MaterialIcon icon,
                                                std::function<DialogOptions<T>()> options) {
    const DialogOptions<T> entries = options();
    QStringList labels;
    for (const auto& entry : entries) labels << entry.first;
    auto opening = openChoiceDialog(std::move(context), std::move(title), std::move(content), icon,
                                    std::move(labels));
    const std::optional<int> index = co_await std::move(opening);
    if (!index || *index < 0 || *index >= static_cast<int>(entries.size()))
        co_return std::nullopt;
    co_return entries[static_cast<size_t>(*index)].second;
}

}  // namespace brevola
