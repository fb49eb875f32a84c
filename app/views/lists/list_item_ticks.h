#pragma once
// The shown done state of the items' hand-drawn boxes in the list cards, by item id: a tap
// flips it at once (ticking plays the completion feedback and the bounce) and reports 700 ms
// later; a new stored value replaces the shown one, as `HandDrawnCheckbox` does for one box.

#include "models/list_item_model.h"

#include <QHash>
#include <QObject>

#include <functional>

namespace brevola {

class ScheduledAnimation;

class ListItemTicks : public QObject {
    Q_OBJECT
public:
    // Called 700 ms after a tap with the item's id.
    explicit ListItemTicks(std::function<void(qint64 id)> report, QObject* parent = nullptr);

    bool shown(const ListItemModel& item) const;
    // The box's scale now (1 unless it bounces).
    double scale(qint64 id) const;
    void tap(const ListItemModel& item);
    // Takes the stored values of the items that changed since the last call.
    void sync(const QList<ListItemModel>& items);

Q_SIGNALS:
    void repaint();

private:
    struct State {
        bool stored = false;
        bool shown = false;
        ScheduledAnimation* bounce = nullptr;
    };
    std::function<void(qint64)> _report;
    QHash<qint64, State> _states;
};

}  // namespace brevola
