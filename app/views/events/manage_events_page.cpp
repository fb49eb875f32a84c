/*
 * Shows the events under month headings with a filter, a search and a selection, and deletes one,
 * the selected or all past events after a confirmation. The page holds the filter and the selected
 * ids; refresh() works out everything on screen from these, the search text and the events
 * notifier, then hands fresh rows to the model. ManageList turns clicks, holds and keys into calls
 * on the page by row number, and ManageDelegate paints the rows. Each change of the selection must
 * end in refresh(), or the rows, title and buttons no longer match it. The three ways to delete
 * meet in confirmAndDelete(), and the notifier's change signal brings the result back to the list.
 */
#include "views/events/manage_events_page.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "base/scheduler.h"
#include "generated/current_texts.h"
#include "helpers/locale_formats.h"
#include "helpers/skeleton_date_format.h"
#include "services/notifications_service.h"
#include "shell/navigator.h"
#include "themes/background_image.h"
#include "themes/themes.h"
#include "view_models/notifiers/events_notifier.h"
#include "views/events/event_icons.h"
#include "views/events/event_names.h"
#include "views/events/events_bottomsheet.h"
#include "widgets/delete_dialog.h"
#include "widgets/scheduled_animation.h"
#include "widgets/selectable_chip.h"
#include "widgets/theme_binding.h"
#include "widgets/themed.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace brevola {
namespace {

constexpr int kMaxWidth = 550;

// One geometry for painting and hit tests.
struct RowGeometry {
    QRect card;
    QRect box;
    QRect text;
    // Zero wide and high while a selection exists, so it contains no point and a click there
    // counts as a click on the row.
    QRect remove;
};

// Lays out a row from left to right: box, text, delete area. The painter and the click test must
// pass the same withDelete for the same state, otherwise the icon and the area that reacts to it
// drift apart.
RowGeometry geometryOf(const QRect& rect, bool withDelete) {
    const ThemeTokens& t = Themes::tokens();
    RowGeometry g;
    g.card = rect.adjusted(0, t.space.xxs, 0, -t.space.xxs);
    // The 36 px box is centred by taking half its side from the middle: a card spanning y 0 to 59
    // has its centre at 29, so the box covers 11 to 46.
    g.box = QRect(g.card.left() + t.space.m, g.card.center().y() - 18, 36, 36);
    const int removeSide = withDelete ? t.tap.minimum : 0;
    g.remove = QRect(g.card.right() - t.space.xs - removeSide, g.card.center().y() - removeSide / 2,
                     removeSide, removeSide);
    // The text ends one gap before the delete area. With removeSide 0 that area starts further
    // right, so titles gain its width while selecting.
    g.text = QRect(g.box.right() + t.space.m, g.card.top(),
                   g.remove.left() - g.box.right() - 2 * t.space.m, g.card.height());
    return g;
}

class ManageDelegate : public QStyledItemDelegate {
public:
    // The callback is asked at each paint instead of a flag being stored, so the delegate needs no
    // notice when the selection starts or ends.
    explicit ManageDelegate(std::function<bool()> selecting, QObject* parent)
        : QStyledItemDelegate(parent), _selecting(std::move(selecting)) {}

    // The width is 0 because the list stretches its rows to the viewport; just the height counts.
    // An event row is as high as the tallest of the box, the minimum tap size and the two text
    // lines, plus padding.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const ThemeTokens& t = Themes::tokens();
        if (index.data(ManageEventsModel::IsHeaderRole).toBool())
            return {0, QFontMetrics(t.text(12, QFont::DemiBold)).height() + t.space.l};
        const int texts =
            QFontMetrics(t.font(TextRole::titleSmall)).height() + QFontMetrics(t.text(12)).height();
        return {0, std::max(std::max(36, t.tap.minimum), texts) + 2 * t.space.s + t.space.xs};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const ThemeTokens& t = Themes::tokens();
        const QColor ink = t.primary;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QString text = index.data(Qt::DisplayRole).toString();
        // Headings take this short path and must restore the painter before leaving, since the
        // same painter goes on to the next row.
        if (index.data(ManageEventsModel::IsHeaderRole).toBool()) {
            p->setPen(ThemeTokens::withAlpha(ink, 0.5));
            p->setFont(t.text(12, QFont::DemiBold));
            p->drawText(option.rect.adjusted(t.space.xs, 0, 0, -t.space.xxs),
                        Qt::AlignLeft | Qt::AlignBottom, text);
            p->restore();
            return;
        }
        const bool selected = index.data(ManageEventsModel::SelectedRole).toBool();
        const bool past = index.data(ManageEventsModel::PastRole).toBool();
        // 0 unselected, 1 selected, in between while the change animates.
        const double amount = index.data(ManageEventsModel::SelectedAmountRole).toDouble();
        const bool selecting = _selecting();
        // A past event is dimmed to 0.7 and brightens as it is selected: halfway through the fade,
        // at amount 0.5, the opacity is 0.85, and at 1 it is full.
        if (past)
            p->setOpacity(0.7 + 0.3 * amount);
        const RowGeometry g = geometryOf(option.rect, !selecting);
        p->setPen(amount > 0 ? QPen(ThemeTokens::withAlpha(ink, amount), 1.5) : Qt::NoPen);
        // Keyboard focus replaces the selection border, so the current row stays recognisable
        // whether or not it is selected.
        if (option.state & QStyle::State_HasFocus)
            p->setPen(QPen(ink, 2));
        // The fill goes from alpha 0.08 to 0.20 and the box below from 0.12 to 0.30, both driven
        // by the same amount, so they move together.
        p->setBrush(ThemeTokens::withAlpha(ink, 0.08 + 0.12 * amount));
        // Drawn 1 px inside the card, because half of the 2 px focus pen falls outside the path
        // and would otherwise be cut off at the sides.
        p->drawRoundedRect(QRectF(g.card).adjusted(1, 1, -1, -1), t.radius.medium, t.radius.medium);
        p->setPen(Qt::NoPen);
        p->setBrush(ThemeTokens::withAlpha(ink, 0.12 + 0.18 * amount));
        p->drawRoundedRect(g.box, t.radius.small, t.radius.small);
        p->setPen(ink);
        p->setFont(t.iconFont(t.icon.small));
        const auto type = static_cast<EventType>(index.data(ManageEventsModel::TypeRole).toInt());
        // The glyph follows the final state and switches at once; the colours around it are what
        // ease.
        p->drawText(g.box, Qt::AlignCenter, selected ? glyph(u"check") : typeGlyph(type));
        const QFont titleFont = t.font(TextRole::titleSmall);
        const QFont subFont = t.text(12);
        const int h = QFontMetrics(titleFont).height() + QFontMetrics(subFont).height();
        // Title and subtitle are centred as one block: with 60 px of height and lines of 20 and
        // 16, the block starts 12 px down.
        const int top = g.text.top() + (g.text.height() - h) / 2;
        p->setFont(titleFont);
        p->drawText(QRect(g.text.left(), top, g.text.width(), QFontMetrics(titleFont).height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(titleFont).elidedText(text, Qt::ElideRight, g.text.width()));
        p->setFont(subFont);
        p->setPen(ThemeTokens::withAlpha(ink, 0.75));
        const QString sub = index.data(ManageEventsModel::SubtitleRole).toString();
        p->drawText(QRect(g.text.left(), top + QFontMetrics(titleFont).height(), g.text.width(),
                          QFontMetrics(subFont).height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(subFont).elidedText(sub, Qt::ElideRight, g.text.width()));
        if (!selecting) {
            p->setPen(ink);
            p->setFont(t.iconFont(t.icon.small));
            p->drawText(g.remove, Qt::AlignCenter, glyph(u"delete"));
        }
        p->restore();
    }

private:
    std::function<bool()> _selecting;
};

// The list: a click opens or toggles, the delete icon deletes, a press held 500 ms toggles;
// Enter, Space and Delete do the same from the keyboard.
class ManageList : public QListView {
public:
    explicit ManageList(ManageEventsPage* page) : QListView(page), _page(page) {
        setViewportMargins(0, 0, 0, 60);  // free space below the last row
        // Single shot, so one long press toggles the row once however long the button stays down.
        _hold.setSingleShot(true);
        connect(&_hold, &Timer::timeout, this, [this] {
            _held = true;
            if (_pressed >= 0)
                _page->toggleRow(_pressed);
        });
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        QListView::mousePressEvent(e);
        _held = false;
        // Becomes -1 when the press lands below the last row; then no hold starts and the release
        // finds no matching row.
        _pressed = indexAt(e->position().toPoint()).row();
        _pressAt = e->position().toPoint();
        if (_pressed >= 0)
            _hold.start(std::chrono::milliseconds(500));
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // Movement past the drag distance ends the hold, but the press can still count as a click
        // if it is released on the same row.
        if ((e->position().toPoint() - _pressAt).manhattanLength() >
            QApplication::startDragDistance())
            _hold.stop();
        QListView::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QListView::mouseReleaseEvent(e);
        _hold.stop();
        // After a hold the row has already been toggled; going on would toggle it back or open the
        // event.
        if (_held || e->button() != Qt::LeftButton)
            return;
        const QModelIndex index = indexAt(e->position().toPoint());
        // A click needs press and release on the same row, so sliding off a row before letting go
        // cancels it.
        if (!index.isValid() || index.row() != _pressed)
            return;
        const int row = index.row();
        const bool selecting = !_page->selection().isEmpty();
        // The emptiness of the selection decides here, as it does in the delegate, whether the row
        // has a delete area.
        const RowGeometry g = geometryOf(visualRect(index), !selecting);
        QPointer<ManageEventsPage> page = _page;
        const bool remove = !selecting && g.remove.contains(e->position().toPoint());
        // Queued so that the sheet, the dialog or a model reset starts after the list has finished
        // with its mouse event. The click target is settled now, at release; the row methods check
        // the range again, as the rows may have changed by the time the call runs.
        QMetaObject::invokeMethod(
            page,
            [page, row, remove] {
                if (!page)
                    return;
                if (remove)
                    page->deleteRow(row);
                else
                    page->tapRow(row);
            },
            Qt::QueuedConnection);
    }
    void keyPressEvent(QKeyEvent* e) override {
        const int row = currentIndex().row();
        // Without a current row, or with a modifier held, the key goes to the list's own handling,
        // such as moving with the arrows.
        if (row >= 0 && e->modifiers() == Qt::NoModifier) {
            switch (e->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    _page->tapRow(row);
                    return;
                case Qt::Key_Space:
                    _page->toggleRow(row);
                    return;
                case Qt::Key_Delete:
                    // Delete acts on the whole selection once there is one, and on the current row
                    // just when nothing is selected.
                    if (_page->selection().isEmpty())
                        _page->deleteRow(row);
                    else
                        _page->deleteSelected();
                    return;
                default:
                    break;
            }
        }
        QListView::keyPressEvent(e);
    }

private:
    ManageEventsPage* _page;
    Timer _hold;
    int _pressed = -1;
    QPoint _pressAt;
    // Tells the release that the hold timer has already acted on this press.
    bool _held = false;
};

// The index is the number rebuildChips() casts to EventsFilter, so the order of the labels must
// follow that enum.
QString filterLabel(const S& s, int index) {
    return index == 0 ? s.upcomingEvents() : index == 1 ? s.pastEvents() : s.all();
}

}  // namespace

// Replaces the rows with a full reset and compares the old and new selection by event id, since
// row numbers shift when events or headings come and go.
void ManageEventsModel::setRows(QList<Row> rows) {
    QHash<qint64, bool> before;
    for (const Row& r : _rows) {
        if (r.event && r.event->id)
            before.insert(*r.event->id, r.selected);
    }
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
    // A card whose selection changed eases to its new look.
    for (const Row& r : _rows) {
        if (!r.event || !r.event->id)
            continue;
        const qint64 id = *r.event->id;
        const auto was = before.constFind(id);
        // A row that was not in the list before, for instance after a filter change, appears in
        // its final look without a fade.
        if (was == before.constEnd() || *was == r.selected)
            continue;
        // A fade still running for this event is reused and told to turn round without its value
        // being set again, so a quick second toggle does not jump to an end state.
        QPointer<ScheduledAnimation> fade = _fades.value(id);
        if (!fade) {
            fade = new ScheduledAnimation(std::chrono::milliseconds(150), QEasingCurve::InOutCubic,
                                          this);
            // Starts from the old look: a row being selected begins at 0 and runs forward to 1,
            // one being deselected begins at 1 and runs back. The status handler below takes a
            // finished fade out of the map, so it must not hear of this setup.
            fade->setValue(*was ? 1 : 0);  // before its status is watched
            _fades.insert(id, fade);
            connect(fade, &ScheduledAnimation::valueChanged, this, [this, id] { changed(id); });
            connect(fade, &ScheduledAnimation::statusChanged, this,
                    [this, id](ScheduledAnimation::Status status) {
                        if (status != ScheduledAnimation::Status::completed &&
                            status != ScheduledAnimation::Status::dismissed)
                            return;
                        // Taken from the map before the repaint, so selectedAmount() falls back to
                        // the row's plain state. Deletion is deferred because this runs inside the
                        // animation's own signal.
                        if (ScheduledAnimation* done = _fades.take(id))
                            done->deleteLater();
                        changed(id);
                    });
        }
        if (r.selected)
            fade->forward();
        else
            fade->reverse();
    }
}

// Gives the fade's value while one runs, otherwise exactly 0 or 1. Headings and events without an
// id have no fade and take the second path.
double ManageEventsModel::selectedAmount(const Row& row) const {
    const QPointer<ScheduledAnimation> fade =
        row.event && row.event->id ? _fades.value(*row.event->id) : nullptr;
    return fade ? fade->value() : (row.selected ? 1.0 : 0.0);
}

// Looks the event up by id at each step of the fade, because a reset may have moved it to another
// row since the fade began. If it is no longer listed, nothing is emitted.
void ManageEventsModel::changed(qint64 eventId) {
    for (int i = 0; i < _rows.size(); ++i) {
        const Row& r = _rows.at(i);
        if (r.event && r.event->id == eventId)
            Q_EMIT dataChanged(index(i), index(i));
    }
}

int ManageEventsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant ManageEventsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _rows.size())
        return {};
    const Row& r = _rows[index.row()];
    switch (role) {
        case Qt::DisplayRole:
            return r.text;
        case Qt::AccessibleTextRole:
            // A screen reader hears title and subtitle as one phrase, as the delegate paints them
            // in one row.
            return r.header ? r.text : r.text + QStringLiteral(", ") + r.subtitle;
        case IsHeaderRole:
            return r.header;
        case SubtitleRole:
            return r.subtitle;
        case SelectedRole:
            return r.selected;
        case PastRole:
            return r.past;
        case TypeRole:
            // Headings carry no event, so they report 0; the delegate returns before it would use
            // this as a type.
            return r.event ? int(r.event->eventType) : 0;
        case SelectedAmountRole:
            return selectedAmount(r);
        default:
            return {};
    }
}

Qt::ItemFlags ManageEventsModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || _rows[index.row()].header)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Builds the widgets once; colours, fonts and most texts come from applyTheme() and retranslate()
// at the end. Both also call refresh(), which uses the list, the model and the empty view, so they
// have to stay last.
ManageEventsPage::ManageEventsPage(AppScope* scope, QWidget* parent)
    : Page(parent),
      _scope(scope),
      _back(new QToolButton(this)),
      _title(new QLabel(this)),
      _menuButton(new QToolButton(this)),
      _menu(new QMenu(this)),
      _clear(new QToolButton(this)),
      _selectAll(new QPushButton(this)),
      _deleteSelected(new QPushButton(this)),
      _chipRow(new QWidget(this)),
      _search(new QLineEdit(this)),
      _clearSearch(new QToolButton(this)),
      _list(nullptr),
      _model(new ManageEventsModel(this)),
      _empty(new QWidget(this)),
      _body(new QWidget(this)) {
    setObjectName(QStringLiteral("manageEventsPage"));
    setAutoFillBackground(true);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_body);
    _body->setMaximumWidth(kMaxWidth);
    auto* column = new QVBoxLayout(_body);
    auto* bar = new QHBoxLayout;
    bar->addWidget(_back);
    bar->addWidget(_clear);
    bar->addWidget(_title, 1);
    bar->addWidget(_selectAll);
    bar->addWidget(_deleteSelected);
    bar->addWidget(_menuButton);
    column->addLayout(bar);
    column->addWidget(_chipRow);
    // The layout is owned by the chip row and fetched back by rebuildChips(), which casts it to
    // QHBoxLayout; another kind of layout here would break that cast.
    new QHBoxLayout(_chipRow);
    auto* searchRow = new QHBoxLayout;
    auto* searchIcon = new QLabel(this);
    // applyTheme() finds this label by its name, so the string must be the same in both places.
    // The two labels of the empty view work the same way.
    searchIcon->setObjectName(QStringLiteral("searchIcon"));
    searchRow->addWidget(searchIcon);
    searchRow->addWidget(_search, 1);
    searchRow->addWidget(_clearSearch);
    column->addLayout(searchRow);

    auto* list = new ManageList(this);
    _list = list;
    _list->setObjectName(QStringLiteral("manageEventsList"));
    _list->setModel(_model);
    // The delegate reads the page's own set of ids through this lambda, not the list's selection
    // model.
    _list->setItemDelegate(new ManageDelegate([this] { return !_selection.isEmpty(); }, _list));
    _list->setFrameShape(QFrame::NoFrame);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Qt's selection is switched off because it would be lost at each model reset; the page's ids
    // survive it.
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    // Together with the transparent style below, this lets the background image painted by the
    // page show through the list.
    _list->viewport()->setAutoFillBackground(false);
    _list->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    _list->setAccessibleName(currentTexts().manageEvents());
    column->addWidget(_list, 1);
    auto* emptyColumn = new QVBoxLayout(_empty);
    auto* emptyIcon = new QLabel(_empty);
    emptyIcon->setObjectName(QStringLiteral("emptyIcon"));
    emptyIcon->setAlignment(Qt::AlignCenter);
    auto* emptyText = new QLabel(_empty);
    emptyText->setObjectName(QStringLiteral("emptyText"));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addStretch();
    emptyColumn->addWidget(emptyIcon);
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch();
    column->addWidget(_empty, 1);

    for (QToolButton* b : {_back, _clear, _menuButton, _clearSearch}) {
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::StrongFocus);
    }
    _back->setText(glyph(u"arrow_back"));
    _clear->setText(glyph(u"close"));
    _menuButton->setText(glyph(u"more_vert"));
    _clearSearch->setText(glyph(u"close"));
    _back->setObjectName(QStringLiteral("manageBack"));
    _menuButton->setObjectName(QStringLiteral("manageMenu"));
    _selectAll->setObjectName(QStringLiteral("selectAll"));
    _deleteSelected->setObjectName(QStringLiteral("deleteSelected"));
    _search->setObjectName(QStringLiteral("searchEvents"));
    connect(_back, &QToolButton::clicked, this, [this] { goBack(); });
    connect(_clear, &QToolButton::clicked, this, [this] { clearSelection(); });
    connect(_selectAll, &QPushButton::clicked, this, [this] { selectAll(); });
    connect(_deleteSelected, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(_menuButton, &QToolButton::clicked, this, [this] {
        // Shown without a nested loop; the entry runs when chosen.
        _menu->popup(_menuButton->mapToGlobal(QPoint(0, _menuButton->height())));
    });
    // Has to stay the first entry of the menu: retranslate() sets its text through
    // actions().first().
    QAction* past = _menu->addAction(QString());
    past->setObjectName(QStringLiteral("deletePastEvents"));
    connect(past, &QAction::triggered, this, [this] { deletePast(); });
    // Each keystroke filters again. Clearing the field, also through the button, comes through
    // here too, so the button needs no refresh of its own.
    connect(_search, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(_clearSearch, &QToolButton::clicked, this, [this] { _search->clear(); });
    // Loading, saving and deleting events reach the list through this signal; without a scope the
    // page stays empty.
    if (_scope)
        connect(&_scope->events(), &Notifier::changed, this, [this] { refresh(); });
    applyTheme(Themes::tokens());
    retranslate();
}

// Returns nothing to the page: the loaded events arrive through the notifier's change signal. The
// scope is held in a QPointer and a missing one ends the task at once.
QCoro::Task<void> ManageEventsPage::loadOnce() {
    QPointer<AppScope> scope = _scope;
    if (!scope)
        co_return;
    auto loading = scope->events().loadEvents();
    co_await std::move(loading);
}

void ManageEventsPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    if (_loaded)
        return;
    // Set before the call is queued, so hiding and showing the page again does not ask a second
    // time.
    _loaded = true;
    // Asked once, after the first build.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer(this)] {
            if (self)
                async::fireAndForget(self->loadOnce(), QStringLiteral("events load"));
        },
        Qt::QueuedConnection);
}

// Changing the filter drops the selection, whereas typing in the search keeps it. The chips are
// updated in place and not rebuilt, because this runs from a chip's own tap callback and
// rebuilding would delete that chip.
void ManageEventsPage::setFilter(EventsFilter filter) {
    _filter = filter;
    _selection.clear();
    for (int i = 0; i < 3; ++i) {
        if (_chips[i])
            _chips[i]->setSelected(i == int(filter));
    }
    refresh();
}

// The one place that brings the screen in line with the state. It is safe to repeat at will, as it
// changes no state except dropping ids whose events are gone.
void ManageEventsPage::refresh() {
    const QList<EventsModel> all = _scope ? _scope->events().state() : QList<EventsModel>{};
    const DateTime now = today();
    // Ids of events that are gone leave the selection.
    QSet<qint64> ids;
    bool anyPast = false;
    for (const EventsModel& e : all) {
        if (e.id)
            ids.insert(*e.id);
        // Looks at all events, not just the visible ones, so the menu for deleting past events is
        // offered under the upcoming filter too.
        anyPast = anyPast || isPast(e, now);
    }
    // Selected events that are merely hidden by the search stay selected and still count in the
    // title.
    _selection.intersect(ids);
    _visible = visibleEvents(all, _filter, _search->text(), now);
    const QString locale = languagePreference();
    const SkeletonDateFormat monthFormat(QStringLiteral("yMMMM"), locale);
    const QString allDay = currentTexts().allDay();
    QList<ManageEventsModel::Row> rows;
    QString lastHeader;
    for (const EventsModel& e : _visible) {
        const QString header = monthFormat.format(headerDate(e, _filter, now));
        // A heading is added when the month text differs from the one before, so this relies on
        // the events coming grouped by month. Two events in May and one in June give five rows:
        // heading, event, event, heading, event.
        if (header != lastHeader) {
            ManageEventsModel::Row heading;
            heading.header = true;
            heading.text = header;
            rows.append(std::move(heading));
            lastHeader = header;
        }
        rows.append({.header = false,
                     .text = e.title,
                     .subtitle = manageSubtitle(e, locale, allDay),
                     .event = e,
                     .selected = e.id && _selection.contains(*e.id),
                     .past = isPast(e, now)});
    }
    // The reset clears the current index, which would throw the keyboard user back to the start
    // after each toggle. The row number is put back if the new list still reaches that far.
    const int current = _list->currentIndex().row();
    _model->setRows(std::move(rows));
    if (current >= 0 && current < _model->rowCount())
        _list->setCurrentIndex(_model->index(current));
    _list->setVisible(!_visible.isEmpty());
    _empty->setVisible(_visible.isEmpty());
    const bool selecting = !_selection.isEmpty();
    const S s = currentTexts();
    // While selecting, the title is the number of selected ids, including those the search hides.
    _title->setText(selecting ? QString::number(_selection.size()) : s.manageEvents());
    _title->setAccessibleName(_title->text());
    _clear->setVisible(selecting);
    _selectAll->setVisible(selecting);
    _deleteSelected->setVisible(selecting);
    // The menu holds just the entry for past events, so it is hidden when there are none and while
    // the selection buttons take its place.
    _menuButton->setVisible(!selecting && anyPast);
    _clearSearch->setVisible(!_search->text().isEmpty());
    // Whether rows show a delete icon depends on the page's selection, not on the model's data, so
    // the visible rows are painted again.
    _list->viewport()->update();
}

void ManageEventsPage::tapRow(int row) {
    // Rejects stale row numbers and headings. Past this check the row holds an event, as refresh()
    // gives one to each row that is no heading, so it can be dereferenced.
    if (row < 0 || row >= _model->rowCount() || _model->row(row).header)
        return;
    const EventsModel event = *_model->row(row).event;
    // With nothing selected a tap opens the event; once a selection exists, the same tap adds or
    // removes the row.
    if (_selection.isEmpty()) {
        EventsBottomsheet::open(this, event);
        return;
    }
    toggleRow(row);
}

void ManageEventsPage::toggleRow(int row) {
    if (row < 0 || row >= _model->rowCount() || _model->row(row).header)
        return;
    const std::optional<qint64> id = _model->row(row).event->id;
    if (!id)
        return;  // not stored: it cannot be selected
    // Removing the last id ends the selecting state, and refresh() then brings back the menu, the
    // title and the delete icons.
    if (_selection.contains(*id))
        _selection.remove(*id);
    else
        _selection.insert(*id);
    refresh();
}

void ManageEventsPage::deleteRow(int row) {
    if (row < 0 || row >= _model->rowCount() || _model->row(row).header)
        return;
    // Passes false because no selection is involved: the delete icon and the Delete key get here
    // just when nothing is selected.
    async::fireAndForget(confirmAndDelete({*_model->row(row).event}, false),
                         QStringLiteral("event delete"));
}

// Adds the events now visible to the selection. Ids picked earlier and since hidden by the search
// remain in it.
void ManageEventsPage::selectAll() {
    for (const EventsModel& e : _visible) {
        if (e.id)
            _selection.insert(*e.id);
    }
    refresh();
}

void ManageEventsPage::clearSelection() {
    _selection.clear();
    refresh();
}

void ManageEventsPage::deleteSelected() {
    QList<EventsModel> chosen;
    // Walks the model's rows so that the chosen events keep the order seen on screen; headings
    // drop out as they hold no event.
    for (const ManageEventsModel::Row& r : [this] {
             QList<ManageEventsModel::Row> rows;
             for (int i = 0; i < _model->rowCount(); ++i) rows.append(_model->row(i));
             return rows;
         }()) {
        if (r.event && r.event->id && _selection.contains(*r.event->id))
            chosen.append(*r.event);
    }
    // Selected events hidden by a later search or filter are deleted too, after the shown ones.
    if (_scope) {
        for (const EventsModel& e : _scope->events().state()) {
            if (e.id && _selection.contains(*e.id) &&
                std::none_of(chosen.begin(), chosen.end(),
                             [&e](const EventsModel& c) { return c.id == e.id; }))
                chosen.append(e);
        }
    }
    if (chosen.isEmpty())
        return;
    async::fireAndForget(confirmAndDelete(chosen, true), QStringLiteral("events delete"));
}

// Works on all stored events, whatever the filter and the search show. With no past events it ends
// without asking.
void ManageEventsPage::deletePast() {
    if (!_scope)
        return;
    QList<EventsModel> past;
    const DateTime now = today();
    for (const EventsModel& e : _scope->events().state()) {
        if (isPast(e, now))
            past.append(e);
    }
    if (past.isEmpty())
        return;
    async::fireAndForget(confirmAndDelete(past, true), QStringLiteral("events delete"));
}

// Asks once for the whole batch, then deletes one event after another. The events are taken by
// value, because the rows they came from may be replaced while this task waits.
QCoro::Task<void> ManageEventsPage::confirmAndDelete(QList<EventsModel> events, bool clearAfter) {
    // Page and scope can both go away during a wait. Deleting goes on without the page, since it
    // needs just the scope; the selection is cleared only if the page is still there.
    QPointer<ManageEventsPage> self(this);
    QPointer<AppScope> scope = _scope;
    auto asking = showDeleteDialog(QPointer<QWidget>(this), true);
    const bool yes = co_await std::move(asking);
    // A refusal leaves the events and the selection as they were.
    if (!yes || !scope)
        co_return;
    for (const EventsModel& e : events) {
        auto deleting = scope->events().deleteEvent(e);
        co_await std::move(deleting);
        // The reminder armed for it, when there is one, goes with its stored id.
        auto cancelling = NotificationsService::instance().cancelFor(e.firestoreID);
        co_await std::move(cancelling);
        // Checked after the waits and before the next round uses the scope again.
        if (!scope)
            co_return;
    }
    // The ids of deleted events would also drop out in refresh(); this empties the selection
    // outright, so the page leaves the selecting state.
    if (clearAfter && self)
        self->clearSelection();
}

// Takes two steps while selecting: the first call clears the selection, the next one leaves the
// page.
void ManageEventsPage::goBack() {
    if (!_selection.isEmpty()) {
        clearSelection();
        return;
    }
    Navigator* nav = Navigator::of(this);
    // Pops just when this page is the top route, so a late click cannot close something opened
    // above it.
    if (nav && nav->topRoute() && nav->topRoute()->content() == this)
        nav->maybePop();
}

void ManageEventsPage::keyPressEvent(QKeyEvent* event) {
    // Escape is used up here only while there is a selection; otherwise the base page receives it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        !_selection.isEmpty()) {
        clearSelection();
        event->accept();
        return;
    }
    Page::keyPressEvent(event);
}

// Makes the three chips anew, as their colours and labels are handed over when they are created.
// The old ones are deleted at once, so this must not be called from a chip's tap callback.
void ManageEventsPage::rebuildChips() {
    const ThemeTokens& t = Themes::tokens();
    const S s = currentTexts();
    auto* row = static_cast<QHBoxLayout*>(_chipRow->layout());
    // Empties the layout from the front until takeAt() gives null. The stretch at the end has no
    // widget, and deleting null does nothing.
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    row->setContentsMargins(0, t.space.xs, 0, t.space.xs);
    for (int i = 0; i < 3; ++i) {
        SelectableChip::Options chip;
        chip.selected = i == int(_filter);
        chip.label = filterLabel(s, i);
        chip.strong = t.primary;
        chip.light = t.background;
        chip.onTap = [this, i] {
            setFilter(static_cast<EventsFilter>(i));
        };
        _chips[i] = new SelectableChip(std::move(chip), _chipRow);
        _chips[i]->setAccessibleName(filterLabel(s, i));
        row->addWidget(_chips[i]);
    }
    row->addStretch();
}

// Paints the chosen image above the page's own background and beneath the child widgets, which Qt
// paints afterwards. Without an image the plain theme colour stays.
void ManageEventsPage::paintEvent(QPaintEvent* event) {
    Page::paintEvent(event);
    if (!_scope)
        return;
    if (const auto background = readBackgroundImage(_scope->prefs())) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(background->placeIn(rect()), background->image);
    }
}

void ManageEventsPage::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    setPalette(p);
    // The alternative app bar swaps ink and fill for the bar's buttons and title. An unset
    // preference counts as off.
    const bool alt = useAltAppbar.value_or(false);
    const QColor ink = alt ? t.background : t.primary;
    const QColor fill = alt ? t.primary : t.background;
    for (QToolButton* b : {_back, _clear, _menuButton, _clearSearch}) {
        b->setFont(t.iconFont(t.icon.standard));
        b->setFixedSize(t.tap.button, t.tap.button);
        // The clear-search button sits in the search row and not in the bar, so it keeps the
        // primary ink on a transparent ground in both modes. Half the side as radius makes the
        // buttons round: a side of 48 gives 24.
        b->setStyleSheet(QStringLiteral("QToolButton{background:%2;border:none;color:%1;"
                                        "border-radius:%3px;}"
                                        "QToolButton:focus{border:2px solid %1;}")
                             .arg(cssColour(b == _clearSearch ? t.primary : ink),
                                  cssColour(b == _clearSearch ? Qt::transparent : fill))
                             .arg(t.tap.button / 2));
    }
    _title->setFont(t.font(TextRole::titleLarge));
    _title->setStyleSheet(
        QStringLiteral("color:%1;background:%2;").arg(cssColour(ink), cssColour(fill)));
    for (QPushButton* b : {_selectAll, _deleteSelected}) {
        b->setFont(t.font(TextRole::labelLarge));
        b->setMinimumHeight(t.tap.minimum);
        // The two colours fill %1 and %2 in one call, then each further arg() takes the lowest
        // number left: the padding first, the radius second. Swapping those calls would swap the
        // values without any error.
        b->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:%2;border:none;"
                                        "padding:0 %3px;border-radius:%4px;}"
                                        "QPushButton:focus{border:2px solid %1;}")
                             .arg(cssColour(ink), cssColour(fill))
                             .arg(t.space.m)
                             .arg(t.radius.medium));
    }
    _search->setFont(t.font(TextRole::bodyLarge));
    _search->setMinimumHeight(t.tap.minimum);
    _search->setStyleSheet(QStringLiteral("QLineEdit{color:%1;background:%2;border:1px solid %3;"
                                          "border-radius:%4px;padding:0 %5px;}"
                                          "QLineEdit:focus{border:2px solid %1;}")
                               .arg(cssColour(t.primary),
                                    cssColour(ThemeTokens::withAlpha(t.primary, 0.06)),
                                    cssColour(ThemeTokens::withAlpha(t.primary, 0.3)))
                               .arg(t.radius.medium)
                               .arg(t.space.m));
    if (auto* icon = findChild<QLabel*>(QStringLiteral("searchIcon"))) {
        icon->setText(glyph(u"search"));
        icon->setFont(t.iconFont(t.icon.small));
        icon->setStyleSheet(QStringLiteral("color:%1;").arg(cssColour(t.primary)));
    }
    if (auto* icon = _empty->findChild<QLabel*>(QStringLiteral("emptyIcon"))) {
        icon->setText(glyph(u"event_busy"));
        icon->setFont(t.iconFont(48));
        icon->setStyleSheet(
            QStringLiteral("color:%1;").arg(cssColour(ThemeTokens::withAlpha(t.primary, 0.3))));
    }
    if (auto* text = _empty->findChild<QLabel*>(QStringLiteral("emptyText"))) {
        text->setFont(t.font(TextRole::bodyLarge));
        text->setStyleSheet(QStringLiteral("color:%1;").arg(cssColour(t.primary)));
    }
    // Both are needed on a theme change: the chips keep the colours they were made with, and the
    // model reset in refresh() makes the list ask for row heights again, which depend on the
    // fonts.
    rebuildChips();
    refresh();
}

// Sets the texts and accessible names that belong to widgets. Month headings, subtitles and the
// title are built in refresh(), and the filter labels in rebuildChips(), so both follow at the
// end.
void ManageEventsPage::retranslate() {
    const S s = currentTexts();
    _back->setAccessibleName(eventNames::back());
    _back->setToolTip(eventNames::back());
    _clear->setAccessibleName(eventNames::clearSelection());
    _clear->setToolTip(eventNames::clearSelection());
    _menuButton->setAccessibleName(eventNames::moreActions());
    _menuButton->setToolTip(eventNames::moreActions());
    _clearSearch->setAccessibleName(eventNames::clearSearch());
    _clearSearch->setToolTip(eventNames::clearSearch());
    _selectAll->setText(s.selectAll());
    _selectAll->setAccessibleName(s.selectAll());
    _deleteSelected->setText(s.delete_());
    _deleteSelected->setAccessibleName(s.delete_());
    _menu->actions().first()->setText(s.deletePastEvents());
    _search->setPlaceholderText(s.searchEvents());
    _search->setAccessibleName(s.searchEvents());
    if (auto* text = _empty->findChild<QLabel*>(QStringLiteral("emptyText")))
        text->setText(s.noEventsFound());
    _list->setAccessibleName(s.manageEvents());
    rebuildChips();
    refresh();
}

}  // namespace brevola
