#pragma once
// The one confirmation dialog: a modal card over the window with an icon, a title, an
// optional message and one button per option. A tap outside the card or Escape dismisses it
// (no value). It opens without a nested event loop and is awaited.

#include "widgets/material_icons.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace brevola {

// Completes once with the index of the pressed button, or -1 for a dismissal.
class DialogOutcome : public QObject {
    Q_OBJECT
public:
    void finish(int index) {
        if (_done)
            return;
        _done = true;
        Q_EMIT finished(index);
    }

Q_SIGNALS:
    void finished(int index);

private:
    bool _done = false;
};

class GenericDialog : public QWidget {
    Q_OBJECT
public:
    GenericDialog(QWidget* window, const QString& title, const std::optional<QString>& content,
                  MaterialIcon icon, const QStringList& labels, DialogOutcome* outcome);
    ~GenericDialog() override;

    // The dialog open over a window, if any (tests and the Escape handling find it here).
    static GenericDialog* openOver(QWidget* window);

    void choose(int index);  // -1: dismissed
    QWidget* card() const { return _card; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* _card = nullptr;
    QPointer<DialogOutcome> _outcome;
};

// Opens the dialog over the window of context; the index of the pressed label, or none.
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
