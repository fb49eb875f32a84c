#include "views/task_list/task_item_delegate.h"

#include "generated/current_texts.h"
#include "helpers/locale_formats.h"
#include "helpers/skeleton_date_format.h"
#include "helpers/string_extensions.h"
#include "services/notifications_service.h"
#include "services/shared_preferences_service.h"
#include "themes/themes.h"
#include "views/common/frame_names.h"
#include "views/common/view_icons.h"
#include "views/task_list/task_row_states.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace brevola {
namespace {

constexpr int kDescriptionMax = 100;
constexpr int kSlot = 40;

struct Metrics {
    QFont title;
    QFont body;
    QFont small;
    QFont icon;
    QFont slotIcon;
    int pad;
    int gap;
    int box;
};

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

int stepCircleSide(const ThemeTokens& t) {
    return t.icon.medium + 2 * (t.largerTaps ? 12 : 8);
}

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

QString createdText(const TaskModel& task) {
    return currentTexts().created() + createdFormat().format(task.date);
}

QString daysText(int days) {
    return currentTexts().daysRemaining() + QStringLiteral(": ") + QString::number(days);
}

}  // namespace

TaskItemDelegate::TaskItemDelegate(const RecordListModel<TaskModel>* model, TaskRowStates* states,
                                   std::shared_ptr<SharedPreferencesService> prefs, QObject* parent)
    : QStyledItemDelegate(parent), _model(model), _states(states), _prefs(std::move(prefs)) {}

int TaskItemDelegate::collapsedHeight(const ThemeTokens& t) const {
    // Asked for every row when the list lays out: measured once per look.
    const QFont title = t.text(13);
    if (_collapsedHeight < 0 || _collapsedVersion != t.version || _collapsedFont != title) {
        const Metrics m = metricsOf(t);
        _collapsedHeight =
            std::max(m.box, QFontMetrics(m.title).height()) + 2 * m.pad + 2 * t.space.xs;
        _collapsedVersion = t.version;
        _collapsedFont = title;
    }
    return _collapsedHeight;
}

bool TaskItemDelegate::showsAlarm(const TaskModel& task) const {
    if (!_prefs || !_prefs->isInitialized())
        return false;
    if (!NotificationsService::storedReminderIdIn(*_prefs, task.firestoreID))
        return false;
    // A due day that reads and is not before today.
    const QDate due = QDate::fromString(task.tobedone, QStringLiteral("dd/MM/yyyy"));
    return due.isValid() && due >= QDate::currentDate();
}

TaskRowGeometry TaskItemDelegate::geometry(const QRect& rect, const TaskModel& task) const {
    const ThemeTokens& t = Themes::tokens();
    const Metrics m = metricsOf(t);
    const TaskRowState* state = _states->find(task.id.value_or(-1));
    const bool expanded = state && state->expanded;
    TaskRowGeometry g;
    const int collapsed = collapsedHeight(t);
    g.card = rect.adjusted(t.space.s, t.space.xs, -t.space.s, -t.space.xs);
    const int headTop = g.card.top() + m.pad;
    const int headHeight = collapsed - 2 * m.pad - 2 * t.space.xs;
    g.doneBox = QRect(g.card.left() + m.pad, headTop + (headHeight - m.box) / 2, m.box, m.box);
    g.expand = QRect(g.card.right() - m.pad - m.box, g.doneBox.top(), m.box, m.box);
    const int marksWidth = (task.isRepeating() ? t.icon.small + t.space.xs : 0) +
                           (showsAlarm(task) ? t.icon.small + t.space.xs : 0);
    g.marks = QRect(g.expand.left() - t.space.s - marksWidth, headTop, marksWidth, headHeight);
    const int titleLeft = g.doneBox.right() + 1 + m.pad;
    g.title = QRect(titleLeft, headTop, std::max(0, g.marks.left() - titleLeft - 6), headHeight);
    if (!expanded)
        return g;

    const int left = g.card.left() + m.pad;
    const int width = g.card.width() - 2 * m.pad;
    int y = g.card.top() + collapsed - 2 * t.space.xs;
    if (!task.text.isEmpty()) {
        const QRect bound = QFontMetrics(m.body).boundingRect(QRect(0, 0, width, 10000),
                                                              Qt::TextWordWrap, task.text);
        g.description = QRect(left, y, width, std::min(t.scaled(kDescriptionMax), bound.height()));
        y = g.description.bottom() + 1 + m.gap;
    }
    const int circle = stepCircleSide(t);
    const int lineHeight = QFontMetrics(m.body).height();
    for (const TaskStepModel& step : _states->stepsOf(task.id.value_or(-1))) {
        Q_UNUSED(step);
        const int h = std::max(circle, lineHeight);
        g.stepCircles.append(QRect(left - (circle - t.icon.medium) / 2, y, circle, h));
        g.steps.append(QRect(left + t.icon.medium + m.gap, y, width - t.icon.medium - m.gap, h));
        y += h;
    }
    if (_stepEditorTask && _stepEditorTask == task.id) {
        g.addStepField = QRect(left, y + t.space.xs, width, t.tap.minimum);
        y = g.addStepField.bottom() + 1 + t.space.xs;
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
    const int width = option.rect.width() > 0 ? option.rect.width() : 400;
    if (!index.isValid())
        return {width, collapsedHeight(t)};
    const TaskModel& task = _model->recordAt(index.row());
    const TaskRowState* state = _states->find(task.id.value_or(-1));
    if (!state || !state->expanded)
        return {width, collapsedHeight(t)};
    const TaskRowGeometry g = geometry(QRect(0, 0, width, collapsedHeight(t)), task);
    return {width, g.card.bottom() + 1 + t.space.xs};
}

void TaskItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const ThemeTokens& t = Themes::tokens();
    const Metrics m = metricsOf(t);
    const TaskModel& task = _model->recordAt(index.row());
    TaskRowState& state = _states->stateFor(task);
    const TaskRowGeometry g = geometry(option.rect, task);
    const double opacity = _prefs && _prefs->isInitialized() ? _prefs->opacity() : 1.0;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);

    // The card, with a focus ring for the keyboard's current row.
    p->setPen(Qt::NoPen);
    p->setBrush(t.primaryAt(opacity));
    p->drawRoundedRect(g.card, t.radius.task, t.radius.task);
    if (option.state & QStyle::State_HasFocus) {
        p->setPen(QPen(t.fontColor, 2));
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(g.card.adjusted(1, 1, -1, -1), t.radius.task, t.radius.task);
    }

    // The done box, scaled while it bounces.
    p->setPen(t.fontColor);
    p->setFont(m.icon);
    p->save();
    p->translate(g.doneBox.center());
    p->scale(state.bounce, state.bounce);
    p->drawText(QRect(-m.box / 2, -m.box / 2, m.box, m.box), Qt::AlignCenter,
                glyph(state.done ? u"check_box" : u"check_box_outline_blank"));
    p->restore();

    // The title, struck through while done.
    QFont title = m.title;
    title.setStrikeOut(state.done);
    p->setFont(title);
    p->drawText(g.title, Qt::AlignVCenter | Qt::AlignLeft,
                QFontMetrics(title).elidedText(task.title, Qt::ElideRight, g.title.width()));

    // The marks, then the arrow.
    p->setFont(t.iconFont(t.icon.small));
    int x = g.marks.left();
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

    if (state.expanded) {
        p->setFont(m.body);
        if (!g.description.isNull()) {
            p->save();
            p->setClipRect(g.description);
            p->drawText(g.description, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, task.text);
            p->restore();
        }
        const QList<TaskStepModel> steps = _states->stepsOf(task.id.value_or(-1));
        for (int i = 0; i < steps.size() && i < g.steps.size(); ++i) {
            const bool done = _states->stepShownDone(task, steps[i]);
            p->setFont(t.iconFont(t.icon.medium));
            p->drawText(g.stepCircles[i], Qt::AlignCenter,
                        glyph(done ? u"check_circle" : u"radio_button_unchecked"));
            QFont stepFont = m.body;
            stepFont.setStrikeOut(done);
            p->setFont(stepFont);
            p->drawText(g.steps[i], Qt::AlignVCenter | Qt::AlignLeft,
                        QFontMetrics(stepFont).elidedText(steps[i].text, Qt::ElideRight,
                                                          g.steps[i].width()));
        }
        p->setFont(m.small);
        const int days = StringExtensions::daysRemaining(task.tobedone);
        if (!g.daysLine.isNull())
            p->drawText(g.daysLine, Qt::AlignRight | Qt::AlignVCenter, daysText(days));
        p->drawText(g.createdLine, Qt::AlignRight | Qt::AlignVCenter, createdText(task));

        // The action bar: Open, a divider, the four slots.
        p->setPen(Qt::NoPen);
        p->setBrush(t.fontColorAt(0.15));
        p->drawRoundedRect(g.openPill, g.openPill.height() / 2.0, g.openPill.height() / 2.0);
        p->setPen(t.fontColor);
        p->drawText(g.openPill.adjusted(m.gap, 0, -t.icon.small, 0),
                    Qt::AlignVCenter | Qt::AlignLeft, currentTexts().open());
        p->setFont(t.iconFont(t.icon.small));
        p->drawText(QRect(g.openPill.right() - t.icon.small - m.gap / 2, g.openPill.top(),
                          t.icon.small, g.openPill.height()),
                    Qt::AlignCenter, glyph(u"chevron_right"));
        p->setPen(t.fontColorAt(0.3));
        const int dividerX = g.openPill.right() + m.pad / 2;
        p->drawLine(dividerX, g.slots[0].top() + 10, dividerX, g.slots[0].bottom() - 10);
        p->setPen(t.fontColor);
        p->setFont(m.slotIcon);
        const bool editorOpen = _stepEditorTask && _stepEditorTask == task.id;
        const bool notFavorite = state.heartNotFavorite.value_or(task.favorite == 0);
        const std::array<QString, 4> icons = {glyph(editorOpen ? u"close" : u"add_task"),
                                              glyph(notFavorite ? u"favorite_border" : u"favorite"),
                                              glyph(u"edit"), glyph(u"delete")};
        for (size_t i = 0; i < icons.size(); ++i)
            p->drawText(g.slots[i], Qt::AlignCenter, icons[i]);
    }
    // The part the keyboard is on, ringed.
    if (const std::optional<RowHit> focused = focusedPart(task.id.value_or(-1));
        focused && (option.state & QStyle::State_HasFocus)) {
        const QRect ring = partRect(g, *focused);
        if (!ring.isNull()) {
            p->setPen(QPen(t.fontColor, 2));
            p->setBrush(Qt::NoBrush);
            p->drawRoundedRect(ring.adjusted(-3, -3, 3, 3), t.radius.small, t.radius.small);
        }
    }
    p->restore();
}

QRect TaskItemDelegate::partRect(const TaskRowGeometry& g, RowHit part) {
    switch (part.part) {
        case RowPart::doneBox:
            return g.doneBox;
        case RowPart::expand:
            return g.expand;
        case RowPart::step:
            return part.step >= 0 && part.step < g.stepCircles.size()
                       ? g.stepCircles[part.step].united(g.steps.value(part.step))
                       : QRect();
        case RowPart::open:
            return g.openPill;
        case RowPart::addStep:
        case RowPart::favorite:
        case RowPart::edit:
        case RowPart::remove:
            return g.slots[static_cast<int>(part.part) - static_cast<int>(RowPart::addStep)];
        default:
            return {};
    }
}

QList<RowHit> TaskItemDelegate::keyboardParts(const TaskModel& task) const {
    QList<RowHit> parts = {{RowPart::doneBox}, {RowPart::expand}};
    const TaskRowState* state = _states->find(task.id.value_or(-1));
    if (!state || !state->expanded)
        return parts;
    const int steps = static_cast<int>(_states->stepsOf(task.id.value_or(-1)).size());
    for (int i = 0; i < steps; ++i) parts.append({RowPart::step, i});
    for (RowPart part :
         {RowPart::open, RowPart::addStep, RowPart::favorite, RowPart::edit, RowPart::remove})
        parts.append({part});
    return parts;
}

void TaskItemDelegate::setFocusedPart(std::optional<qint64> taskId, std::optional<RowHit> part) {
    _focusedTask = part ? taskId : std::nullopt;
    _focusedPart = _focusedTask ? part : std::nullopt;
}

std::optional<RowHit> TaskItemDelegate::focusedPart(qint64 taskId) const {
    return _focusedTask == taskId ? _focusedPart : std::nullopt;
}

QString TaskItemDelegate::partName(const TaskModel& task, RowHit part) const {
    const S s = currentTexts();
    switch (part.part) {
        case RowPart::doneBox:
            return frameNames::done();
        case RowPart::expand: {
            const TaskRowState* state = _states->find(task.id.value_or(-1));
            return state && state->expanded ? frameNames::collapseRow() : frameNames::expandRow();
        }
        case RowPart::step: {
            const QList<TaskStepModel> steps = _states->stepsOf(task.id.value_or(-1));
            return part.step >= 0 && part.step < steps.size() ? steps[part.step].text : QString();
        }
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

RowHit TaskItemDelegate::hitTest(const QRect& rect, const QModelIndex& index,
                                 const QPoint& at) const {
    if (!index.isValid())
        return {};
    const TaskModel& task = _model->recordAt(index.row());
    const TaskRowGeometry g = geometry(rect, task);
    if (!g.card.contains(at))
        return {};
    if (g.doneBox.adjusted(-8, -8, 8, 8).contains(at))
        return {RowPart::doneBox};
    for (int i = 0; i < g.stepCircles.size(); ++i) {
        if (g.stepCircles[i].contains(at))
            return {RowPart::step, i};
    }
    if (g.description.contains(at))
        return {RowPart::description};
    if (g.openPill.contains(at))
        return {RowPart::open};
    const std::array<RowPart, 4> parts = {RowPart::addStep, RowPart::favorite, RowPart::edit,
                                          RowPart::remove};
    for (size_t i = 0; i < g.slots.size(); ++i) {
        if (g.slots[i].contains(at))
            return {parts[i]};
    }
    const int collapsedBottom = g.doneBox.bottom() + Themes::tokens().space.m;
    if (at.y() <= collapsedBottom)
        return {RowPart::expand};
    return {RowPart::card};
}

}  // namespace brevola
