#pragma once
// The card of one event in the calendars: a tinted rounded box with the type's icon in a
// square, the title and the subtitle on one line each (cut with an ellipsis) and, when asked,
// a delete button. A click or Enter opens it, the delete button or the Delete key deletes it.
// The card is focusable and named by its title and subtitle.

#include "models/events_model.h"

#include <QFrame>

#include <functional>

class QLabel;
class QToolButton;

namespace brevola {

class EventCard : public QFrame {
    Q_OBJECT
public:
    struct Options {
        EventsModel event;
        QString subtitle;      // none shown when empty
        QColor colour;         // text, icons and tint
        bool compact = false;  // the week strip's small card
        std::function<void()> onOpen;
        std::function<void()> onDelete;  // none: no delete button
    };

    explicit EventCard(Options options, QWidget* parent = nullptr);

    const EventsModel& event() const { return _options.event; }
    QLabel* titleLabel() const { return _title; }
    QLabel* subtitleLabel() const { return _subtitle; }
    QToolButton* deleteButton() const { return _delete; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    Options _options;

private:
    void applyTheme();
    void elide();

    QLabel* _icon;
    QLabel* _title;
    QLabel* _subtitle;
    QToolButton* _delete = nullptr;
};

}  // namespace brevola
