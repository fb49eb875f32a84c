// The painting half of TaskItemDelegate: the card, the tile and the expanded body.

#include "generated/current_texts.h"
#include "helpers/string_extensions.h"
#include "services/shared_preferences_service.h"
#include "views/common/row_card.h"
#include "views/common/view_icons.h"
#include "views/task_list/task_item_delegate.h"
#include "views/task_list/task_row_metrics.h"
#include "views/task_list/task_row_states.h"
#include "widgets/swipe_delete_background.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace brevola {

using namespace taskRow;

namespace {

// A toggle's two looks during its cross-fade: the old one fading out, the new one in.
void drawFading(QPainter* p, const QRect& rect, const QString& now, const QString& before,
                double fade) {
    // The painter may already be partly transparent, so both looks multiply its opacity and the
    // last line puts it back. At opacity 0.8 and fade 0.25 the old look is drawn at 0.6 and the
    // new one at 0.2; at fade 1 the old one is skipped.
    const double opacity = p->opacity();
    if (fade < 1.0) {
        p->setOpacity(opacity * (1.0 - fade));
        p->drawText(rect, Qt::AlignCenter, before);
    }
    p->setOpacity(opacity * fade);
    p->drawText(rect, Qt::AlignCenter, now);
    p->setOpacity(opacity);
}

// A thin scroll bar along the right edge of a block that shows `shown` of `content`.
void drawBlockBar(QPainter* p, const QRect& block, int content, int scroll, const QColor& colour) {
    // Content that fits needs no bar; past this return at least one pixel of it is hidden.
    if (content <= block.height())
        return;
    const int thumb = barThumb(block.height(), content);
    const int travel = block.height() - thumb;
    // Scroll 0 puts the thumb at the block's top and the largest scroll puts it at the bottom.
    // With a block of 100, content of 300 and a thumb of 40, travel is 60, so scroll 100 moves the
    // thumb down by 30 and scroll 200 by 60.
    const int top = block.top() + travel * scroll / std::max(1, content - block.height());
    p->setPen(Qt::NoPen);
    p->setBrush(colour);
    p->drawRoundedRect(QRect(block.right() + 1 - kBar, top, kBar, thumb), kBar / 2.0, kBar / 2.0);
}

// The picture scaled to cover its place, centred, with rounded corners.
void drawPicture(QPainter* p, const QRect& place, const QImage& image, int radius) {
    // The larger ratio fills the place on both sides, and what sticks out is cut from the source
    // instead of squeezing the image. A 400 by 400 image in a 200 by 100 place gives scale 0.5, a
    // source of 400 by 200 and a start at (0, 100).
    const double scale =
        std::max(double(place.width()) / image.width(), double(place.height()) / image.height());
    const QSizeF source(place.width() / scale, place.height() / scale);
    const QRectF from((image.width() - source.width()) / 2, (image.height() - source.height()) / 2,
                      source.width(), source.height());
    QPainterPath clip;
    clip.addRoundedRect(place, radius, radius);
    // The rounded clip replaces the painter's current one, so it must end with the restore below.
    p->save();
    p->setClipPath(clip);
    p->drawImage(QRectF(place), image, from);
    p->restore();
}

}  // namespace

// Draws from back to front, with the keyboard's ring last so that nothing covers it. One geometry,
// taken from the row's rectangle, places every part, and the row's state supplies the running
// animations. The outer save and restore let paintExpanded and paintSteps change pen, brush and
// font without putting them back.
void TaskItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const ThemeTokens& t = Themes::tokens();
    const Metrics m = metricsOf(t);
    const TaskModel& task = _model->recordAt(index.row());
    TaskRowState& state = _states->stateFor(task);
    const TaskRowGeometry g = geometry(option.rect, task);
    // Until the preferences are there and initialised, the card is painted fully opaque.
    const double opacity = _prefs && _prefs->isInitialized() ? _prefs->opacity() : 1.0;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);

    // The card, with a focus ring for the keyboard's current row.
    paintRowCard(p, t, g.card, opacity, option.state & QStyle::State_HasFocus);

    // The done box, scaled while it bounces and cross-faded between its looks.
    p->setPen(t.fontColor);
    p->setFont(m.icon);
    p->save();
    // With the origin at the box's centre the bounce scales around that centre; scaling from the
    // row's corner would also move the box.
    p->translate(g.doneBox.center());
    p->scale(state.bounce, state.bounce);
    drawFading(p, QRect(-m.box / 2, -m.box / 2, m.box, m.box),
               glyph(state.done ? u"check_box" : u"check_box_outline_blank"),
               glyph(state.done ? u"check_box_outline_blank" : u"check_box"), state.doneFade);
    p->restore();

    // The title, struck through while done, its links bold and underlined.
    const LinkTextLayout title(task.title, m.title, state.done, 0, g.title.width());
    p->save();
    p->setClipRect(g.title);
    title.draw(p, QPointF(g.title.left(), g.title.top() + (g.title.height() - title.height()) / 2));
    p->restore();

    // The marks, then the arrow.
    p->setFont(t.iconFont(t.icon.small));
    int x = g.marks.left();
    // x moves on only when the repeat mark is drawn, so the alarm of a task that does not repeat
    // takes the first place.
    if (task.isRepeating()) {
        p->drawText(QRect(x, g.marks.top(), t.icon.small, g.marks.height()), Qt::AlignCenter,
                    glyph(u"repeat"));
        x += t.icon.small + t.space.xs;
    }
    if (showsAlarm(task))
        p->drawText(QRect(x, g.marks.top(), t.icon.small, g.marks.height()), Qt::AlignCenter,
                    glyph(u"alarm"));
    p->setFont(m.icon);
    p->drawText(g.expand, Qt::AlignCenter, glyph(state.expanded ? u"expand_less" : u"expand_more"));

    if (state.expanded)
        paintExpanded(p, task, state, g);

    // The part the keyboard is on, ringed.
    if (const std::optional<RowHit> focused = focusedPart(task.id.value_or(-1));
        focused && (option.state & QStyle::State_HasFocus)) {
        // The ring is drawn 3 wider on each side, so for the step parts the block is first shrunk
        // by 3 at top and bottom to make up for it. A part scrolled wholly out of the block gives
        // a null rectangle, and then neither bin nor ring is drawn.
        const QRect ring =
            partRect(g, *focused)
                .intersected(focused->part == RowPart::step || focused->part == RowPart::deleteStep
                                 ? g.stepsBlock.adjusted(0, 3, 0, -3)
                                 : g.card);
        if (focused->part == RowPart::deleteStep && !ring.isNull()) {
            // The step's delete shows its bin while the keyboard is on it.
            p->setFont(t.iconFont(t.icon.small));
            p->drawText(QRect(ring.right() - t.icon.small, ring.top(), t.icon.small, ring.height()),
                        Qt::AlignCenter, glyph(u"delete"));
        }
        if (!ring.isNull()) {
            p->setPen(QPen(t.fontColor, 2));
            p->setBrush(Qt::NoBrush);
            p->drawRoundedRect(ring.adjusted(-3, -3, 3, 3), t.radius.small, t.radius.small);
        }
    }
    p->restore();
}

// Works down the body using the geometry from paint; a null rectangle there means the row does not
// have that part, so it is skipped.
void TaskItemDelegate::paintExpanded(QPainter* p, const TaskModel& task, TaskRowState& state,
                                     const TaskRowGeometry& g) const {
    const ThemeTokens& t = Themes::tokens();
    const Metrics m = metricsOf(t);
    if (!g.description.isNull()) {
        const LinkTextLayout text(task.text, m.body, false,
                                  descriptionWrap(t, g.description.width()));
        // The kept scroll can exceed the range once the text gets shorter: with content of 260 and
        // 100 shown, a scroll of 200 becomes 160. The content must be at least as tall as the
        // shown part, since std::clamp needs its lower bound not to exceed the upper.
        const int scroll =
            std::clamp(state.descriptionScroll, 0, g.descriptionContent - g.description.height());
        p->save();
        p->setClipRect(g.description);
        text.draw(p, QPointF(g.description.left(), g.description.top() - scroll));
        p->restore();
        drawBlockBar(p, g.description, g.descriptionContent, scroll, t.fontColor);
    }
    if (!g.stepsBlock.isNull())
        paintSteps(p, task, g);

    // The add-step field is a line edit over its place; its add button beside it.
    if (!g.addStepButton.isNull()) {
        p->setPen(Qt::NoPen);
        p->setBrush(t.fontColorAt(0.15));
        p->drawRoundedRect(g.addStepButton, t.radius.small, t.radius.small);
        p->setPen(t.fontColor);
        p->setFont(m.slotIcon);
        p->drawText(g.addStepButton, Qt::AlignCenter, glyph(u"add"));
    }
    if (!g.picture.isNull()) {
        // The picture goes first because the remove button's disc lies on top of it.
        drawPicture(p, g.picture, _states->pictureOf(task), t.radius.task);
        p->setPen(Qt::NoPen);
        p->setBrush(t.primaryAt(0.85));
        p->drawEllipse(g.removePicture);
        p->setPen(t.fontColor);
        p->setFont(t.iconFont(t.icon.small));
        p->drawText(g.removePicture, Qt::AlignCenter, glyph(u"close"));
    }

    p->setPen(t.fontColor);
    p->setFont(m.small);
    const int days = StringExtensions::daysRemaining(task.tobedone);
    // The days line is optional, while the creation line below is drawn in every open row.
    if (!g.daysLine.isNull())
        p->drawText(g.daysLine, Qt::AlignRight | Qt::AlignVCenter, daysText(days));
    p->drawText(g.createdLine, Qt::AlignRight | Qt::AlignVCenter, createdText(task));

    // The action bar: Open, a divider, the four slots.
    p->setPen(Qt::NoPen);
    p->setBrush(t.fontColorAt(0.15));
    p->drawRoundedRect(g.openPill, g.openPill.height() / 2.0, g.openPill.height() / 2.0);
    p->setPen(t.fontColor);
    // The right side is cut by one small icon to leave room for the chevron, which is drawn
    // separately in the icon font.
    p->drawText(g.openPill.adjusted(m.gap, 0, -t.icon.small, 0), Qt::AlignVCenter | Qt::AlignLeft,
                currentTexts().open());
    p->setFont(t.iconFont(t.icon.small));
    p->drawText(QRect(g.openPill.right() - t.icon.small - m.gap / 2, g.openPill.top(), t.icon.small,
                      g.openPill.height()),
                Qt::AlignCenter, glyph(u"chevron_right"));
    p->setPen(t.fontColorAt(0.3));
    // The divider stands half a padding after the pill and stops 10 short of the slots' top and
    // bottom.
    const int dividerX = g.openPill.right() + m.pad / 2;
    p->drawLine(dividerX, g.slots[0].top() + 10, dividerX, g.slots[0].bottom() - 10);
    p->setPen(t.fontColor);
    p->setFont(m.slotIcon);
    // The first test matters for a task without an id: two empty optionals compare equal, so
    // without it such a row would show the close mark while no editor is open.
    const bool editorOpen = _stepEditorTask && _stepEditorTask == task.id;
    // A value in the row's state wins over the record, so the heart can show its new look before
    // the record holds it.
    const bool notFavorite = state.heartNotFavorite.value_or(task.favorite == 0);
    p->drawText(g.slots[0], Qt::AlignCenter, glyph(editorOpen ? u"close" : u"add_task"));
    drawFading(p, g.slots[1], glyph(notFavorite ? u"favorite_border" : u"favorite"),
               glyph(notFavorite ? u"favorite" : u"favorite_border"), state.heartFade);
    p->drawText(g.slots[2], Qt::AlignCenter, glyph(u"edit"));
    p->drawText(g.slots[3], Qt::AlignCenter, glyph(u"delete"));
}

// Draws the resting steps first and the lifted one last, so that it passes over its neighbours.
// Everything but the scroll bar is clipped to the block, because the step rectangles already
// include the scroll and may lie outside it.
void TaskItemDelegate::paintSteps(QPainter* p, const TaskModel& task,
                                  const TaskRowGeometry& g) const {
    const ThemeTokens& t = Themes::tokens();
    const Metrics m = metricsOf(t);
    const qint64 id = task.id.value_or(-1);
    // A row without state is still painted: its circles show no fade and its scroll counts as 0.
    const TaskRowState* state = _states->find(id);
    const QList<TaskStepModel> steps = _states->stepsOf(id);
    const bool dragging = _dragTask && *_dragTask == id && _dragStep >= 0;
    // Draws step i moved by shift, which is zero at rest, sideways for a swipe and vertical for a
    // drag.
    auto drawStep = [&](int i, QPoint shift) {
        const bool done = _states->stepShownDone(task, steps[i]);
        p->setPen(t.fontColor);
        p->setFont(t.iconFont(t.icon.medium));
        drawFading(p, g.stepCircles[i].translated(shift),
                   glyph(done ? u"check_circle" : u"radio_button_unchecked"),
                   glyph(done ? u"radio_button_unchecked" : u"check_circle"),
                   state ? state->stepFade.value(steps[i].id.value_or(-1), 1.0) : 1.0);
        // The title is shortened with the metrics of the same struck-through font it is drawn in,
        // so the ellipsis fits the step's width.
        QFont stepFont = m.body;
        stepFont.setStrikeOut(done);
        p->setFont(stepFont);
        p->drawText(
            g.steps[i].translated(shift), Qt::AlignVCenter | Qt::AlignLeft,
            QFontMetrics(stepFont).elidedText(steps[i].text, Qt::ElideRight, g.steps[i].width()));
    };
    p->save();
    p->setClipRect(g.stepsBlock);
    for (int i = 0; i < steps.size() && i < g.steps.size(); ++i) {
        // Steps scrolled out of sight are skipped, and the lifted one is left out here so that it
        // does not appear twice.
        if (!g.stepCircles[i].intersects(g.stepsBlock) || (dragging && i == _dragStep))
            continue;
        QPoint shift;
        // The delete background fills the step's resting place and is painted first; the step then
        // slides over it by the swipe offset.
        if (_swipeTask && *_swipeTask == id && _swipeStep == i) {
            SwipeDeleteBackground::paint(
                *p, g.stepCircles[i].united(g.steps[i]).intersected(g.stepsBlock), Qt::LeftToRight);
            shift = QPoint(_swipeOffset, 0);
        }
        drawStep(i, shift);
    }
    if (dragging && _dragStep < g.steps.size()) {
        // The lifted step follows the pointer over a faint plate; a line marks where it lands.
        const int landing = stepDropPosition(g, _dragY);
        // The landing position counts the lifted step, so it can equal the number of steps. With
        // three steps, position 1 puts the line at the top of the second step and position 3 just
        // below the last.
        const int lineY =
            landing < g.steps.size() ? g.steps[landing].top() : g.steps.last().bottom() + 1;
        p->setPen(QPen(t.fontColor, 2));
        // The line ends before the strip kept for the scroll bar.
        p->drawLine(g.stepsBlock.left(), lineY, g.stepsBlock.right() - kBar - t.space.xs, lineY);
        // Brings the step's centre to the pointer's height: a centre at 240 and a pointer at 275
        // give a shift of 35 down.
        const QPoint shift(0, _dragY - g.steps[_dragStep].center().y());
        const QRect plate = g.stepCircles[_dragStep].united(g.steps[_dragStep]).translated(shift);
        p->setPen(Qt::NoPen);
        p->setBrush(t.fontColorAt(0.15));
        p->drawRoundedRect(plate, t.radius.small, t.radius.small);
        drawStep(_dragStep, shift);
    }
    p->restore();
    // Painted after the restore and therefore over the steps; the scroll is clamped as for the
    // description.
    drawBlockBar(
        p, g.stepsBlock, g.stepsContent,
        state ? std::clamp(state->stepsScroll, 0, g.stepsContent - g.stepsBlock.height()) : 0,
        t.fontColor);
}

}  // namespace brevola
