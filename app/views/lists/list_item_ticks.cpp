/*
 * Keeps two done values per item id, the stored one and the one on screen, so that a tap shows at
 * once while its report follows later. tap changes only the shown value, sync brings both in line
 * when the stored one changes, and shown and scale give the painting its values.
 */
#include "views/lists/list_item_ticks.h"

#include "base/scheduler.h"
#include "services/home_widget/update_app_widget.h"
#include "views/lists/hand_drawn_checkbox.h"
#include "widgets/scheduled_animation.h"

#include <QPointer>

namespace brevola {

ListItemTicks::ListItemTicks(std::function<void(qint64 id)> report, QObject* parent)
    : QObject(parent), _report(std::move(report)) {}

bool ListItemTicks::shown(const ListItemModel& item) const {
    if (!item.id)
        return item.isdone;
    auto it = _states.constFind(*item.id);
    return it == _states.constEnd() ? item.isdone : it->shown;
}

double ListItemTicks::scale(qint64 id) const {
    auto it = _states.constFind(id);
    if (it == _states.constEnd() || !it->bounce || !it->bounce->isAnimating())
        return 1.0;
    return handBoxBounceScale(it->bounce->linearValue());
}

// Items without an id are ignored, since the state is kept by id. Each tap starts its own timer,
// so two quick taps give two reports.
void ListItemTicks::tap(const ListItemModel& item) {
    if (!item.id)
        return;
    const qint64 id = *item.id;
    auto it = _states.find(id);
    if (it == _states.end())
        it = _states.insert(id, State{item.isdone, item.isdone, nullptr});
    it->shown = !it->shown;
    if (it->shown) {
        CompletionFeedback::play();
        if (!it->bounce) {
            it->bounce =
                new ScheduledAnimation(HandDrawnCheckbox::kBounce, QEasingCurve::Linear, this);
            connect(it->bounce, &ScheduledAnimation::valueChanged, this, &ListItemTicks::repaint);
            connect(it->bounce, &ScheduledAnimation::statusChanged, this, &ListItemTicks::repaint);
        }
        // Starting from 0 lets a box that is ticked again during its bounce play the whole bounce.
        it->bounce->setValue(0);
        it->bounce->forward();
    }
    Q_EMIT repaint();
    QPointer<ListItemTicks> self(this);
    Timer::singleShot(HandDrawnCheckbox::kReportDelay, this, [self, id] {
        if (self && self->_report)
            self->_report(id);
    });
}

void ListItemTicks::sync(const QList<ListItemModel>& items) {
    for (const ListItemModel& item : items) {
        if (!item.id)
            continue;
        auto it = _states.find(*item.id);
        if (it == _states.end())
            _states.insert(*item.id, State{item.isdone, item.isdone, nullptr});
        else if (it->stored != item.isdone) {
            // A sync with an unchanged value leaves a pending tap alone: stored false and shown
            // true stay so until the item arrives with true.
            it->stored = item.isdone;
            it->shown = item.isdone;
        }
    }
}

}  // namespace brevola
