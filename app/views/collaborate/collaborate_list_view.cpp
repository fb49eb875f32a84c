/*
 * Shows the shared records of one tab as cards and carries out what the user does with them.
 * Loaded records are kept in full; type and search text pick a subset, which goes to the model and
 * is painted by the delegate. A stack switches between loader, cards and empty state. Key and
 * mouse events are caught by an event filter and turned into ticking, opening, deleting or
 * leaving. A tick is shown at once and sent to the store, whereas a delete, a leave or a page that
 * closes with true leads to a fresh load.
 */
#include "views/collaborate/collaborate_list_view.h"

#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "shell/run_while_alive.h"
#include "themes/themes.h"
#include "views/collaborate/collaborate_common.h"
#include "views/collaborate/collaborate_detail_page.h"
#include "views/collaborate/collaborate_note_screen.h"
#include "views/common/view_icons.h"
#include "widgets/pencil_empty_state.h"
#include "widgets/pencil_loader.h"
#include "widgets/scheduled_animation.h"
#include "widgets/theme_binding.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>

#include <algorithm>

namespace brevola {
namespace {

// The two widths are used both for painting and for partAt(), so a click lands on the part that is
// drawn there. Changing the layout in one place only would separate them.
constexpr int kCardHeight = 72;
constexpr int kBoxWidth = 52;
constexpr int kTrailingWidth = 52;

}  // namespace

// ---- model

void CollaborateCardModel::setRecords(QList<CollaborateModel> records) {
    beginResetModel();
    _records = std::move(records);
    // A flag already known for an id is kept, and only new ids take over the record's own flag. A
    // card ticked here therefore stays ticked when a changed filter resets the model with records
    // that still carry the old value.
    for (const CollaborateModel& r : _records) {
        const QString id = r.id.value_or(QString());
        if (!_done.contains(id))
            _done.insert(id, r.isDone);
    }
    endResetModel();
}

// The tracked flag wins over the one in the record, which stays as loaded after a tick.
bool CollaborateCardModel::done(const CollaborateModel& record) const {
    return _done.value(record.id.value_or(QString()), record.isDone);
}

// Changes the shown flag at once and starts a fade of half a second. A fade still running for the
// same id is taken out first, so a quick second tick starts from the beginning.
void CollaborateCardModel::setDone(const QString& id, bool done) {
    _done.insert(id, done);
    if (ScheduledAnimation* running = _fades.take(id))
        running->deleteLater();
    auto* fade = new ScheduledAnimation(std::chrono::milliseconds(500), QEasingCurve::Linear, this);
    _fades.insert(id, fade);
    connect(fade, &ScheduledAnimation::valueChanged, this, [this, id] { changed(id); });
    connect(fade, &ScheduledAnimation::statusChanged, this,
            [this, id, fade](ScheduledAnimation::Status status) {
                if (status != ScheduledAnimation::Status::completed)
                    return;
                // A replaced fade may still report completion before it is deleted. The comparison
                // stops it from removing its successor from the map.
                if (_fades.value(id) == fade)
                    _fades.remove(id);
                fade->deleteLater();
                changed(id);
            });
    fade->forward();
    changed(id);
}

// Progress of the fade for this record, or 1.0 when none is running, which paint() takes as
// finished.
double CollaborateCardModel::doneShown(const CollaborateModel& record) const {
    const QPointer<ScheduledAnimation> fade = _fades.value(record.id.value_or(QString()));
    return fade ? fade->value() : 1.0;
}

// Asks the view to repaint the rows with this id. If the record is currently filtered out, no row
// matches and nothing is emitted, though its flag and fade remain in the maps.
void CollaborateCardModel::changed(const QString& id) {
    for (int row = 0; row < _records.size(); ++row) {
        if (_records.at(row).id == id)
            Q_EMIT dataChanged(index(row), index(row));
    }
}

int CollaborateCardModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_records.size());
}

QString CollaborateCardModel::subtitle(const CollaborateModel& record) const {
    const S s = currentTexts();
    // Tab 1 holds sent records, so it names the receivers; the other tab names the sender.
    return _tabIndex == 1 ? s.toLabel() + record.receivers.join(QStringLiteral(", "))
                          : s.fromLabel() + record.sender;
}

QVariant CollaborateCardModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _records.size())
        return {};
    const CollaborateModel& r = _records.at(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return r.title;
        case Qt::AccessibleTextRole:
            return QString(r.title + QStringLiteral(", ") + subtitle(r));
        case Qt::AccessibleDescriptionRole:
            return r.type == CollaborateType::task && done(r) ? QStringLiteral("done") : QString();
        case RecordRole:
            // This role carries the row number, not the record itself. Whoever needs the record
            // looks it up in records() with that number.
            return QVariant::fromValue(index.row());
        case DoneRole:
            return done(r);
        default:
            return {};
    }
}

// ---- delegate

CollaborateCardDelegate::Part CollaborateCardDelegate::partAt(const QRect& card, const QPoint& at) {
    // Only the horizontal position counts. For a card from 0 with width 400, right() is 399: x
    // below 52 is the box, x above 347 is the trailing icon, and 52 to 347 is the body.
    if (at.x() < card.left() + kBoxWidth)
        return Part::box;
    if (at.x() > card.right() - kTrailingWidth)
        return Part::trailing;
    return Part::body;
}

QSize CollaborateCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
    const ThemeTokens& t = Themes::tokens();
    // Text scaling can make a card taller but never lower than 72. If scaling gives 90, the row is
    // 90 plus the gap; if it gives 60, it is 72 plus the gap. paint() cuts the gap off again at
    // the bottom. No record data enters the height, which the view's uniform item sizes depend on.
    return {option.rect.width(), std::max(kCardHeight, t.scaled(kCardHeight)) + t.space.s};
}

void CollaborateCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    // Flag, fade and subtitle come straight from this model class rather than through roles. With
    // any other model, including a proxy in between, nothing is painted.
    const auto* model = qobject_cast<const CollaborateCardModel*>(index.model());
    if (!model)
        return;
    const CollaborateModel& r = model->records().at(index.row());
    const ThemeTokens& t = Themes::tokens();
    const bool done = model->done(r);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect card = option.rect.adjusted(0, 0, 0, -t.space.s);
    p->setPen(option.state & QStyle::State_HasFocus ? QPen(t.primary, 2) : QPen(t.primaryAt(0.3)));
    p->setBrush(t.primaryAt(0.08));
    // The outline is drawn centred on its path, so the inset of one pixel keeps the two pixel wide
    // focus frame inside the card.
    p->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), t.radius.card, t.radius.card);

    const QRect box(card.left(), card.top(), kBoxWidth, card.height());
    p->setPen(t.primary);
    if (r.type == CollaborateType::task) {
        // The box of the flag fades in over the box of the flag before.
        auto boxGlyph = [](bool ticked) {
            return glyph(ticked ? u"check_box" : u"check_box_outline_blank");
        };
        const double shown = model->doneShown(r);
        p->setFont(t.iconFont(t.icon.standard));
        // A flag can only flip, so the previous glyph is the one for !done. At a progress of 0.25
        // the old box is drawn with opacity 0.75 and the new one with 0.25.
        if (shown < 1) {
            p->setOpacity(1 - shown);
            p->drawText(box, Qt::AlignCenter, boxGlyph(!done));
            p->setOpacity(shown);
        }
        p->drawText(box, Qt::AlignCenter, boxGlyph(done));
        // Without this reset the icon and the texts drawn below would fade along with the box.
        p->setOpacity(1);
    } else {
        p->setFont(t.iconFont(t.icon.standard));
        p->drawText(box, Qt::AlignCenter, glyph(collaborateTypeIcon(r.type)));
    }
    const QRect trailing(card.right() - kTrailingWidth, card.top(), kTrailingWidth, card.height());
    // Uses the icon font and pen set in the branches above, so it has to be drawn before the title
    // font is set.
    p->drawText(trailing, Qt::AlignCenter, glyph(_tabIndex == 1 ? u"delete" : u"logout"));

    // The text takes the space between the two icon columns. For the 400 wide card it starts at 51
    // plus the small gap and is 296 minus space.s wide; longer texts are cut with an ellipsis to
    // that width.
    const QRect text(box.right() + t.space.xs, card.top() + t.space.s,
                     trailing.left() - box.right() - t.space.s, card.height() - 2 * t.space.s);
    QFont titleFont = t.font(TextRole::titleMedium);
    titleFont.setStrikeOut(done);
    p->setFont(titleFont);
    p->setPen(t.primary);
    const QFontMetrics fm(titleFont);
    const QRect titleRect(text.left(), text.top(), text.width(), text.height() / 2);
    p->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                fm.elidedText(r.title, Qt::ElideRight, text.width()));
    const QFont small = t.font(TextRole::bodySmall);
    p->setFont(small);
    p->setPen(t.primaryAt(0.7));
    const QRect subRect(text.left(), titleRect.bottom(), text.width(), text.height() / 2);
    p->drawText(subRect, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(small).elidedText(model->subtitle(r), Qt::ElideRight, text.width()));
    p->restore();
}

// ---- list

CollaborateListView::CollaborateListView(std::shared_ptr<CollaborationSession> session,
                                         int tabIndex, QWidget* parent)
    : QWidget(parent), _session(std::move(session)), _tabIndex(tabIndex) {
    setObjectName(tabIndex == 1 ? QStringLiteral("sentList") : QStringLiteral("receivedList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _stack = new QStackedWidget(this);
    column->addWidget(_stack);
    _loader = new PencilLoader(PencilAnimation::checklist, 120);
    _model = new CollaborateCardModel(tabIndex, this);
    _view = new QListView;
    _view->setObjectName(QStringLiteral("collaborateCards"));
    _view->setModel(_model);
    // A view does not take ownership of its delegate, so the delegate gets the view as parent and
    // is deleted with it.
    _view->setItemDelegate(new CollaborateCardDelegate(tabIndex, _view));
    _view->setFrameShape(QFrame::NoFrame);
    _view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _view->setUniformItemSizes(true);
    _view->setAccessibleName(currentTexts().collaborate());
    // Both objects need the filter: key events arrive at the view itself, mouse events at its
    // viewport.
    _view->installEventFilter(this);
    _view->viewport()->installEventFilter(this);
    _empty = new PencilEmptyState(currentTexts().noCollaborations(), std::nullopt,
                                  PencilAnimation::empty, 180);
    _stack->addWidget(_loader);
    _stack->addWidget(_view);
    _stack->addWidget(_empty);
    bindTheme(this, [this](const ThemeTokens& t) {
        _view->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
        _view->setSpacing(0);
        (void)t;
        // The delegate reads the theme while painting, so a repaint is enough to bring new colours
        // to the cards.
        _view->viewport()->update();
    });
    showState();
    loadData();
}

QWidget* CollaborateListView::emptyState() const {
    return _empty;
}

// Keeps the order of the records. The type must match exactly, and the search ignores case and
// looks in title, text and sender: "mil" finds the title "Milk". An empty search lets every record
// of the type through.
QList<CollaborateModel> CollaborateListView::filter(const QList<CollaborateModel>& records,
                                                    CollaborateType type, const QString& search) {
    QList<CollaborateModel> out;
    const QString needle = search.toLower();
    for (const CollaborateModel& r : records) {
        if (r.type != type)
            continue;
        if (!needle.isEmpty() && !r.title.toLower().contains(needle) &&
            !r.text.toLower().contains(needle) && !r.sender.toLower().contains(needle))
            continue;
        out << r;
    }
    return out;
}

void CollaborateListView::setFilter(CollaborateType type, QString search) {
    _type = type;
    _search = std::move(search);
    showState();
}

// The one place that decides what is visible, called after each change to records, filter or
// spinner. The loader takes precedence over cards that may already be there.
void CollaborateListView::showState() {
    const QList<CollaborateModel> shownRecords = filter(_records, _type, _search);
    // A model reset makes the view lose its current row and selection, so it is done only when the
    // shown records really differ.
    if (_model->records() != shownRecords)
        _model->setRecords(shownRecords);
    if (_spinner)
        _stack->setCurrentWidget(_loader);
    else if (!shownRecords.isEmpty())
        _stack->setCurrentWidget(_view);
    else
        _stack->setCurrentWidget(_empty);
}

// Runs one load at a time. Records already loaded are shown again without a query, but an empty
// result does not count as stored: the next call asks the store once more.
void CollaborateListView::loadData() {
    if (_loading)
        return;
    if (_loaded && !_records.isEmpty()) {
        _spinner = false;
        showState();
        return;
    }
    _loading = true;
    _spinner = true;
    showState();
    runWhileAlive(this, runLoad(), QStringLiteral("shared items"));
}

// Holds its own reference to the session, because the view and its member can be gone while the
// store is still answering.
QCoro::Task<void> CollaborateListView::runLoad() {
    QPointer<CollaborateListView> self(this);
    const std::shared_ptr<CollaborationSession> session = _session;
    const CollaborateTab tab = _tabIndex == 1 ? CollaborateTab::sent : CollaborateTab::received;
    ++_queries;
    QList<CollaborateModel> records;
    try {
        auto loading = session->store->load(tab, session->email);
        records = co_await std::move(loading);
    } catch (...) {
        records.clear();  // the store reports its own failures; an empty list shows
    }
    if (!self)
        co_return;
    // Reached after a failure too, since the exception ends in the catch block. That matters for
    // _loading: left at true, it would block all later loads.
    _records = std::move(records);
    _loaded = true;
    _loading = false;
    _spinner = false;
    showState();
}

void CollaborateListView::refresh() {
    // Clearing the flag makes loadData() skip the records it already has and query again.
    _loaded = false;
    loadData();
}

// Accepts any row number; -1, which an invalid index gives, is refused here. Notes, lists and
// records without an id cannot be ticked.
void CollaborateListView::toggleDone(int row) {
    if (row < 0 || row >= _model->rowCount())
        return;
    const CollaborateModel r = _model->records().at(row);
    if (r.type != CollaborateType::task || !r.id)
        return;
    // Based on the model's flag, because the record keeps its loaded value. For a record loaded as
    // not done, the first call gives true and the second false; r.isDone would give true both
    // times.
    const bool next = !_model->done(r);
    _model->setDone(*r.id, next);
    _session->store->toggleDone(*r.id, next);
}

void CollaborateListView::deleteOrLeave(int row) {
    if (row < 0 || row >= _model->rowCount())
        return;
    runWhileAlive(this, runDeleteOrLeave(_model->records().at(row)),
                  QStringLiteral("shared item delete"));
}

// Takes the record by value, so it survives in the coroutine even if the model is reset while the
// question is open. The tab decides between removing the share and taking the user's own address
// off it.
QCoro::Task<void> CollaborateListView::runDeleteOrLeave(CollaborateModel record) {
    QPointer<CollaborateListView> self(this);
    const std::shared_ptr<CollaborationSession> session = _session;
    const bool sent = _tabIndex == 1;
    QCoro::Task<bool> asking =
        sent ? askDeleteShare(QPointer<QWidget>(this))
             : askLeaveShare(QPointer<QWidget>(this), currentTexts().deleteAsk());
    const bool yes = co_await std::move(asking);
    if (!yes || !self || !record.id)
        co_return;
    try {
        if (sent) {
            auto removing = session->store->remove(*record.id);
            co_await std::move(removing);
        } else {
            auto leaving = session->store->leave(*record.id, record.receivers, session->email);
            co_await std::move(leaving);
        }
    } catch (...) {
        co_return;  // not reported: the list stays as it was
    }
    // The card is not removed by hand; it goes when the reload brings a list without it.
    if (self)
        refresh();
}

void CollaborateListView::open(int row) {
    if (row < 0 || row >= _model->rowCount())
        return;
    runWhileAlive(this, runOpen(_model->records().at(row)), QStringLiteral("shared item page"));
}

QCoro::Task<void> CollaborateListView::runOpen(CollaborateModel record) {
    QPointer<CollaborateListView> self(this);
    Navigator* nav = Navigator::of(this);
    // Checked before the page is created, so no page is left without an owner when there is no
    // navigator.
    if (!nav)
        co_return;
    QWidget* page =
        record.type == CollaborateType::note
            ? static_cast<QWidget*>(new CollaborateNoteScreen(_session, record, _tabIndex))
            : static_cast<QWidget*>(new CollaborateDetailPage(_session, record, _tabIndex));
    // The route takes its name from the page's object name, which the page must therefore have set
    // by the time its constructor ends.
    auto pushing = nav->push(page, RouteSettings{.name = page->objectName(), .popDisabled = true});
    const std::optional<QVariant> result = co_await std::move(pushing);
    // Reloads only if the page closed with true. A route that ends without a result, or with
    // false, leaves the list untouched.
    if (self && result && result->toBool())
        refresh();
}

bool CollaborateListView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _view && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Without a current card the row is -1. The methods called below check the range
        // themselves, so the key is consumed but nothing happens.
        const int row = _view->currentIndex().row();
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                open(row);
                return true;
            case Qt::Key_Space:
                toggleDone(row);
                return true;
            case Qt::Key_Delete:
                deleteOrLeave(row);
                return true;
            case Qt::Key_F5:
                refresh();
                return true;
            default:
                break;
        }
    }
    // Acts on release, not on press. The position is relative to the viewport, the same
    // coordinates that indexAt() and visualRect() use.
    if (watched == _view->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = _view->indexAt(mouse->position().toPoint());
        if (index.isValid() && mouse->button() == Qt::LeftButton) {
            _view->setCurrentIndex(index);
            switch (CollaborateCardDelegate::partAt(_view->visualRect(index),
                                                    mouse->position().toPoint())) {
                case CollaborateCardDelegate::Part::box:
                    // The box toggles only for a task. For notes and lists that space shows the
                    // type icon, and a click there opens the record like a click on the body.
                    if (_model->records().at(index.row()).type == CollaborateType::task) {
                        toggleDone(index.row());
                        return true;
                    }
                    open(index.row());
                    return true;
                case CollaborateCardDelegate::Part::trailing:
                    deleteOrLeave(index.row());
                    return true;
                case CollaborateCardDelegate::Part::body:
                    open(index.row());
                    return true;
            }
        }
    }
    // Everything not handled above, such as arrow keys, clicks beside the cards and other mouse
    // buttons, goes on to the view as usual.
    return QWidget::eventFilter(watched, event);
}

}  // namespace brevola
