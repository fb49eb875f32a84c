/*
 * Works out where the parts of a task row lie and answers sizes, pointer hits, tooltips, keyboard
 * order and part names from that. The rectangles are computed afresh from the task, the theme and
 * the row state (expanded, scroll offsets, steps, picture) on each request, so nothing has to be
 * invalidated when a row changes; only the collapsed height is cached. Hits and focus are passed
 * around as a RowHit, a part plus an index for steps and links. Swipe, drag and focus are kept
 * here as plain values that setters replace.
 */
#include "views/task_list/task_item_delegate.h"

#include "generated/current_texts.h"
#include "helpers/locale_formats.h"
#include "helpers/skeleton_date_format.h"
#include "helpers/string_extensions.h"
#include "services/notifications_service.h"
#include "services/shared_preferences_service.h"
#include "themes/themes.h"
#include "views/common/frame_names.h"
#include "views/task_list/task_row_metrics.h"
#include "views/task_list/task_row_states.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>

namespace brevola {

namespace taskRow {

// The values are matched by position, so their order must follow the declaration of Metrics.
Metrics metricsOf(const ThemeTokens& t) {
    return {t.text(13),
            t.text(13),
            t.text(10),
            t.iconFont(t.icon.standard),
            t.iconFont(t.icon.medium),
            t.space.m,
            t.space.s,
            t.icon.standard};
}

// The icon plus a margin on both sides: an icon of 24 gives a target of 40, or 48 with larger
// taps.
int stepCircleSide(const ThemeTokens& t) {
    return t.icon.medium + 2 * (t.largerTaps ? 12 : 8);
}

// The thumb relates to the track as the shown part relates to the content: 100 shown of 400 gives
// 25. For 2000 the sum gives 5 and is raised to 12 so the thumb can still be seen; the inner limit
// prevents a division by zero.
int barThumb(int shown, int content) {
    return std::max(12, shown * shown / std::max(1, content));
}

// Leaves room for the scroll bar beside the text. geometry and hitTest both wrap through here,
// because a different width would break lines elsewhere and shift the links.
int descriptionWrap(const ThemeTokens& t, int blockWidth) {
    return std::max(1, blockWidth - kBar - t.space.xs);
}

namespace {

// Building a format for each row would be wasteful, so one is kept until the display locale
// changes. The reference points to that shared object, which a later call may replace, so use it
// at once and do not store it.
const SkeletonDateFormat& createdFormat() {
    static QString locale;
    static std::optional<SkeletonDateFormat> format;
    const QString now = displayDateLocale();
    if (!format || locale != now) {
        format.emplace(QStringLiteral("yMd"), now);
        locale = now;
    }
    return *format;
}

}  // namespace

QString createdText(const TaskModel& task) {
    // No separator is added, unlike in daysText: the text from created() runs straight into the
    // date.
    return currentTexts().created() + createdFormat().format(task.date);
}

QString daysText(int days) {
    return currentTexts().daysRemaining() + QStringLiteral(": ") + QString::number(days);
}

}  // namespace taskRow

using namespace taskRow;

// The model and the states are held as plain pointers and used without a null test, so both must
// be set and outlive the delegate. The preferences may be null; no row then shows an alarm.
TaskItemDelegate::TaskItemDelegate(const RecordListModel<TaskModel>* model, TaskRowStates* states,
                                   std::shared_ptr<SharedPreferencesService> prefs, QObject* parent)
    : QStyledItemDelegate(parent), _model(model), _states(states), _prefs(std::move(prefs)) {}

int TaskItemDelegate::collapsedHeight(const ThemeTokens& t) const {
    // Asked for every row when the list lays out: measured once per look.
    const QFont title = t.text(13);
    // A negative height counts as not measured. The font is compared as well as the version, so a
    // changed font alone also leads to a new measurement.
    if (_collapsedHeight < 0 || _collapsedVersion != t.version || _collapsedFont != title) {
        const Metrics m = metricsOf(t);
        // With a box of 24, a title line of 16, a pad of 12 and an xs space of 4 this is 24 + 24 +
        // 8 = 56. geometry subtracts the same pads and spaces to get the head height back, so both
        // places must change together.
        _collapsedHeight =
            std::max(m.box, QFontMetrics(m.title).height()) + 2 * m.pad + 2 * t.space.xs;
        _collapsedVersion = t.version;
        _collapsedFont = title;
    }
    return _collapsedHeight;
}

// Needs a stored reminder as well as a due day, so a past task loses its alarm mark even if its
// reminder is still stored.
bool TaskItemDelegate::showsAlarm(const TaskModel& task) const {
    if (!_prefs || !_prefs->isInitialized())
        return false;
    if (!NotificationsService::storedReminderIdIn(*_prefs, task.firestoreID))
        return false;
    // A due day that reads and is not before today.
    const QDate due = QDate::fromString(task.tobedone, QStringLiteral("dd/MM/yyyy"));
    return due.isValid() && due >= QDate::currentDate();
}

// The position in this list is the link number that keyboardParts hands out and partName looks up.
QList<TextLink> TaskItemDelegate::titleLinks(const TaskModel& task) {
    return LinkTextLayout::linksOf(task.title);
}

QList<TextLink> TaskItemDelegate::descriptionLinks(const TaskModel& task) {
    return LinkTextLayout::linksOf(task.text);
}

// Lays the row out from top to bottom, with y as the running top edge of the next block. Blocks
// that do not apply are skipped and take no height. Of the given rectangle an expanded row uses
// the top, left and right; its bottom is replaced at the end.
TaskRowGeometry TaskItemDelegate::geometry(const QRect& rect, const TaskModel& task) const {
    const ThemeTokens& t = Themes::tokens();
    const Metrics m = metricsOf(t);
    // A task without an id is looked up under -1.
    const TaskRowState* state = _states->find(task.id.value_or(-1));
    const bool expanded = state && state->expanded;
    TaskRowGeometry g;
    const int collapsed = collapsedHeight(t);
    g.card = rect.adjusted(t.space.s, t.space.xs, -t.space.s, -t.space.xs);
    const int headTop = g.card.top() + m.pad;
    const int headHeight = collapsed - 2 * m.pad - 2 * t.space.xs;
    g.doneBox = QRect(g.card.left() + m.pad, headTop + (headHeight - m.box) / 2, m.box, m.box);
    g.expand = QRect(g.card.right() - m.pad - m.box, g.doneBox.top(), m.box, m.box);
    // Each mark takes its width only when shown: with a small icon of 16 and an xs space of 4,
    // both need 40 and none needs 0, which leaves the title more room.
    const int marksWidth = (task.isRepeating() ? t.icon.small + t.space.xs : 0) +
                           (showsAlarm(task) ? t.icon.small + t.space.xs : 0);
    g.marks = QRect(g.expand.left() - t.space.s - marksWidth, headTop, marksWidth, headHeight);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 here and in similar
    // sums below.
    const int titleLeft = g.doneBox.right() + 1 + m.pad;
    g.title = QRect(titleLeft, headTop, std::max(0, g.marks.left() - titleLeft - 6), headHeight);
    // A collapsed row leaves the remaining rectangles empty. An empty QRect contains no point, so
    // hitTest can ask them without knowing the state.
    if (!expanded)
        return g;

    const int left = g.card.left() + m.pad;
    const int width = g.card.width() - 2 * m.pad;
    // The first line below the collapsed card, so the head stays in place when the row opens.
    int y = g.card.top() + collapsed - 2 * t.space.xs;
    if (!task.text.isEmpty()) {
        // The full text height is kept beside the capped one; the difference is how far the
        // description can scroll.
        g.descriptionContent =
            LinkTextLayout(task.text, m.body, false, descriptionWrap(t, width)).height();
        g.description =
            QRect(left, y, width, std::min(t.scaled(kDescriptionMax), g.descriptionContent));
        y = g.description.bottom() + 1 + m.gap;
    }
    const int circle = stepCircleSide(t);
    const int stepHeight = std::max(circle, QFontMetrics(m.body).height());
    const int stepCount = static_cast<int>(_states->stepsOf(task.id.value_or(-1)).size());
    if (stepCount > 0) {
        g.stepsContent = stepCount * stepHeight;
        const int shown = std::min(t.scaled(kStepsMax), g.stepsContent);
        // Moved left by the circle's margin so the icon, not its larger tap area, lines up with
        // the other content. With a circle of 40 and an icon of 24 that is 8 pixels; the width
        // grows by the same amount, so the right edge stays.
        g.stepsBlock = QRect(left - (circle - t.icon.medium) / 2, y,
                             width + (circle - t.icon.medium) / 2, shown);
        // The stored offset may be too large after steps were removed, so it is limited here. Ten
        // steps of 40 in a block of 200 scroll by at most 200; at 50 the first step starts 50
        // above the block. Step rectangles can thus lie outside the block, and users of them must
        // cut them to it.
        const int scroll = std::clamp(state->stepsScroll, 0, g.stepsContent - shown);
        for (int i = 0; i < stepCount; ++i) {
            const int top = y - scroll + i * stepHeight;
            g.stepCircles.append(QRect(g.stepsBlock.left(), top, circle, stepHeight));
            g.steps.append(QRect(left + t.icon.medium + m.gap, top,
                                 width - t.icon.medium - m.gap - kBar - t.space.xs, stepHeight));
        }
        y += shown;
    }
    // The first test matters for a task without an id: two empty optionals compare equal, and the
    // editor would appear there.
    if (_stepEditorTask && _stepEditorTask == task.id) {
        const int side = t.tap.minimum;
        g.addStepField = QRect(left, y + t.space.xs, width - side - m.gap, side);
        g.addStepButton =
            QRect(g.addStepField.right() + 1 + m.gap, g.addStepField.top(), side, side);
        y = g.addStepField.bottom() + 1 + t.space.xs;
    }
    if (!_states->pictureOf(task).isNull()) {
        const int w = std::min(t.scaled(kPictureWidth), width);
        g.picture = QRect(left, y + t.space.xs, w, w * kPictureHeight / kPictureWidth);
        const int side = t.tap.minimum;
        // Lies inside the picture's top right corner and so adds no height of its own.
        g.removePicture = QRect(g.picture.right() + 1 - side - t.space.xs,
                                g.picture.top() + t.space.xs, side, side);
        y = g.picture.bottom() + 1 + m.gap;
    }
    const int smallHeight = QFontMetrics(m.small).height();
    if (StringExtensions::daysRemaining(task.tobedone) > 0) {
        g.daysLine = QRect(left, y, width, smallHeight);
        y += smallHeight;
    }
    g.createdLine = QRect(left, y, width, smallHeight);
    y += smallHeight + t.space.xs;
    const QFontMetrics pillMetrics(m.small);
    const int pillWidth =
        pillMetrics.horizontalAdvance(currentTexts().open()) + t.icon.small + 2 * m.gap;
    // The pill is lower than the button slots and is centred on their row.
    g.openPill = QRect(left, y + (kSlot - t.scaled(24)) / 2, pillWidth, t.scaled(24));
    int x = g.openPill.right() + 1 + m.pad;
    for (QRect& slot : g.slots) {
        slot = QRect(x, y, kSlot, kSlot);
        x += kSlot;
    }
    g.card.setBottom(y + kSlot + m.pad / 2);
    return g;
}

QSize TaskItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const ThemeTokens& t = Themes::tokens();
    // The view may ask before it has a width; 400 stands in until then.
    const int width = option.rect.width() > 0 ? option.rect.width() : 400;
    if (!index.isValid())
        return {width, collapsedHeight(t)};
    // The row number goes straight to the record model, so the view must show that model's rows in
    // the same order, without a sorting or filtering proxy between.
    const TaskModel& task = _model->recordAt(index.row());
    const TaskRowState* state = _states->find(task.id.value_or(-1));
    if (!state || !state->expanded)
        return {width, collapsedHeight(t)};
    const TaskRowGeometry g = geometry(QRect(0, 0, width, collapsedHeight(t)), task);
    // The rectangle started at 0, so the card's bottom already includes the upper margin. A bottom
    // of 299 and an xs space of 4 give a height of 304.
    return {width, g.card.bottom() + 1 + t.space.xs};
}

QRect TaskItemDelegate::partRect(const TaskRowGeometry& g, RowHit part) {
    switch (part.part) {
        case RowPart::doneBox:
            return g.doneBox;
        case RowPart::expand:
            return g.expand;
        case RowPart::titleLink:
            // The whole title, not the single link; the same holds for links in the description.
            return g.title;
        case RowPart::descriptionLink:
            return g.description;
        case RowPart::step:
        case RowPart::deleteStep: {
            if (part.step < 0 || part.step >= g.stepCircles.size())
                return {};
            // A step scrolled partly out of its block is where it shows.
            const QRect step = part.part == RowPart::step
                                   ? g.stepCircles[part.step].united(g.steps.value(part.step))
                                   : g.steps.value(part.step);
            return step.intersected(g.stepsBlock);
        }
        case RowPart::addStepButton:
            return g.addStepButton;
        case RowPart::removePicture:
            return g.removePicture;
        case RowPart::open:
            return g.openPill;
        case RowPart::addStep:
        case RowPart::favorite:
        case RowPart::edit:
        case RowPart::remove:
            // Relies on addStep, favorite, edit and remove following one another in the enum, in
            // the order of the slots.
            return g.slots[static_cast<int>(part.part) - static_cast<int>(RowPart::addStep)];
        default:
            return {};
    }
}

// The order of the list is the order in which the keyboard reaches the parts. A collapsed row
// offers the done box, its title links and the expand button; an expanded one adds just the parts
// that are present, with each step followed by its delete action.
QList<RowHit> TaskItemDelegate::keyboardParts(const TaskModel& task) const {
    QList<RowHit> parts = {{RowPart::doneBox}};
    const int titleCount = static_cast<int>(titleLinks(task).size());
    for (int i = 0; i < titleCount; ++i) parts.append({RowPart::titleLink, i});
    parts.append({RowPart::expand});
    const TaskRowState* state = _states->find(task.id.value_or(-1));
    if (!state || !state->expanded)
        return parts;
    const int descriptionCount = static_cast<int>(descriptionLinks(task).size());
    for (int i = 0; i < descriptionCount; ++i) parts.append({RowPart::descriptionLink, i});
    const int steps = static_cast<int>(_states->stepsOf(task.id.value_or(-1)).size());
    for (int i = 0; i < steps; ++i) {
        parts.append({RowPart::step, i});
        parts.append({RowPart::deleteStep, i});
    }
    if (_stepEditorTask && _stepEditorTask == task.id)
        parts.append({RowPart::addStepButton});
    if (!_states->pictureOf(task).isNull())
        parts.append({RowPart::removePicture});
    for (RowPart part :
         {RowPart::open, RowPart::addStep, RowPart::favorite, RowPart::edit, RowPart::remove})
        parts.append({part});
    return parts;
}

// Task and part are kept together or not at all: if either is missing, both are cleared.
void TaskItemDelegate::setFocusedPart(std::optional<qint64> taskId, std::optional<RowHit> part) {
    _focusedTask = part ? taskId : std::nullopt;
    _focusedPart = _focusedTask ? part : std::nullopt;
}

std::optional<RowHit> TaskItemDelegate::focusedPart(qint64 taskId) const {
    return _focusedTask == taskId ? _focusedPart : std::nullopt;
}

QString TaskItemDelegate::partName(const TaskModel& task, RowHit part) const {
    const S s = currentTexts();
    const QList<TaskStepModel> steps =
        part.part == RowPart::step || part.part == RowPart::deleteStep
            ? _states->stepsOf(task.id.value_or(-1))
            : QList<TaskStepModel>();
    // A step number that no longer exists gives a null string, which the delete case below tells
    // apart from a step with an empty text.
    const QString stepText =
        part.step >= 0 && part.step < steps.size() ? steps[part.step].text : QString();
    switch (part.part) {
        case RowPart::doneBox:
            return frameNames::done();
        case RowPart::expand: {
            const TaskRowState* state = _states->find(task.id.value_or(-1));
            return state && state->expanded ? frameNames::collapseRow() : frameNames::expandRow();
        }
        case RowPart::step:
            return stepText;
        case RowPart::deleteStep:
            return stepText.isNull() ? QString()
                                     : frameNames::deleteStep() + QStringLiteral(": ") + stepText;
        case RowPart::titleLink:
        case RowPart::descriptionLink: {
            const QList<TextLink> links =
                part.part == RowPart::titleLink ? titleLinks(task) : descriptionLinks(task);
            return part.step >= 0 && part.step < links.size() ? links[part.step].text : QString();
        }
        case RowPart::addStepButton:
            return s.add();
        case RowPart::removePicture:
            return frameNames::removeImage();
        case RowPart::open:
            return s.open();
        case RowPart::addStep:
            return s.tooltipAddStep();
        case RowPart::favorite:
            return s.tooltipFavorite();
        case RowPart::edit:
            return s.tooltipEdit();
        case RowPart::remove:
            return s.delete_();
        default:
            return {};
    }
}

// Tests the parts in order of priority and returns the first match. Points in the card that match
// nothing end as expand in the head or as card below it.
RowHit TaskItemDelegate::hitTest(const QRect& rect, const QModelIndex& index,
                                 const QPoint& at) const {
    if (!index.isValid())
        return {};
    const TaskModel& task = _model->recordAt(index.row());
    const TaskRowGeometry g = geometry(rect, task);
    if (!g.card.contains(at))
        return {};
    const ThemeTokens& t = Themes::tokens();
    const Metrics m = metricsOf(t);
    // The target reaches 8 pixels beyond the box on each side and is tested before the title, so
    // it wins where the two overlap.
    if (g.doneBox.adjusted(-8, -8, 8, 8).contains(at))
        return {RowPart::doneBox};
    if (g.title.contains(at)) {
        const TaskRowState* state = _states->find(task.id.value_or(-1));
        const LinkTextLayout title(task.title, m.title, state && state->done, 0, g.title.width());
        // The text is centred in the title area, so the point must be shifted by the same offset
        // before the layout can find a link. A point beside the links falls through and ends as
        // expand.
        const int top = g.title.top() + (g.title.height() - title.height()) / 2;
        if (const std::optional<int> link = title.linkAt(at - QPoint(g.title.left(), top)))
            return {RowPart::titleLink, *link};
    }
    // The block is tested first because scrolled circles can lie above or below it, where they are
    // not visible and must not react.
    if (g.stepsBlock.contains(at)) {
        for (int i = 0; i < g.stepCircles.size(); ++i) {
            if (g.stepCircles[i].contains(at))
                return {RowPart::step, i};
        }
    }
    if (g.description.contains(at)) {
        const TaskRowState* state = _states->find(task.id.value_or(-1));
        const LinkTextLayout text(task.text, m.body, false,
                                  descriptionWrap(t, g.description.width()));
        // Scrolling moves the text up, so its origin moves up too: with an offset of 30, a point
        // 10 below the top edge is looked up at 40 in the text.
        const QPoint origin(g.description.left(),
                            g.description.top() - (state ? state->descriptionScroll : 0));
        if (const std::optional<int> link = text.linkAt(at - origin))
            return {RowPart::descriptionLink, *link};
        return {RowPart::description};
    }
    if (g.removePicture.contains(at))
        return {RowPart::removePicture};
    if (g.addStepButton.contains(at))
        return {RowPart::addStepButton};
    if (g.openPill.contains(at))
        return {RowPart::open};
    // The same order as the slots in partRect. slots must not hold more than these four entries,
    // since its index is used here.
    const std::array<RowPart, 4> parts = {RowPart::addStep, RowPart::favorite, RowPart::edit,
                                          RowPart::remove};
    for (size_t i = 0; i < g.slots.size(); ++i) {
        if (g.slots[i].contains(at))
            return {parts[i]};
    }
    const int collapsedBottom = g.doneBox.bottom() + t.space.m;
    if (at.y() <= collapsedBottom)
        return {RowPart::expand};
    return {RowPart::card};
}

bool TaskItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const RowHit hit = hitTest(option.rect, index, event->pos());
    switch (hit.part) {
        case RowPart::open:
        case RowPart::addStep:
        case RowPart::favorite:
        case RowPart::edit:
        case RowPart::remove:
        case RowPart::addStepButton:
        case RowPart::removePicture:
        case RowPart::titleLink:
        case RowPart::descriptionLink:
            QToolTip::showText(event->globalPos(), partName(_model->recordAt(index.row()), hit),
                               view->viewport());
            return true;
        default:
            // Removes a tooltip left over from another part. The event still counts as handled, so
            // the default help does not show one either.
            QToolTip::hideText();
            return true;
    }
}

void TaskItemDelegate::setStepSwipe(std::optional<qint64> taskId, int step, int offset) {
    // An offset of 0 means the step is back in place and ends the swipe, whatever task is given. A
    // drag, in contrast, ends when setStepDrag gets no task.
    _swipeTask = offset != 0 ? taskId : std::nullopt;
    _swipeStep = step;
    _swipeOffset = offset;
}

void TaskItemDelegate::setStepDrag(std::optional<qint64> taskId, int step, int y) {
    _dragTask = taskId;
    _dragStep = step;
    _dragY = y;
}

// The place is the first step whose middle lies below y, or the end of the list. With three steps
// of 40 starting at 0, y = 50 lies above the second middle at 59 and gives 1; y = 130 gives 3. The
// rectangles already include the scroll offset, so y is taken in the same coordinates as the row.
// The result can equal the number of steps, so it is a place to insert and not a valid index.
int TaskItemDelegate::stepDropPosition(const TaskRowGeometry& g, int y) const {
    for (int i = 0; i < g.steps.size(); ++i) {
        if (y < g.steps[i].center().y())
            return i;
    }
    return static_cast<int>(g.steps.size());
}

}  // namespace brevola
