/*
 * Lays out a strip of fixed-width day columns, fills them with event cards, and lets a card be
 * opened, deleted or moved to another day. The dates are worked out once, at construction; a
 * change of the events or the theme throws the whole strip away and builds a new one. A drag and
 * the Alt+arrow keys both end in drop, which reports the move through a callback and changes no
 * event itself. Because cards do not survive a rebuild, the keyboard focus is carried over by
 * event id in _focusId.
 */
#include "views/events/week_view.h"

#include "app_scope.h"
#include "base/scheduler.h"
#include "helpers/locale_formats.h"
#include "themes/themes.h"
#include "view_models/notifiers/events_notifier.h"
#include "views/events/event_card.h"
#include "views/events/event_names.h"
#include "views/events/event_rules.h"
#include "views/events/events_bottomsheet.h"
#include "widgets/theme_binding.h"
#include "widgets/themed.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace brevola {
namespace {

// One day column: rounded, on the background colour; today's with a 2 px primary border.
class WeekColumn : public QWidget {
public:
    WeekColumn(bool today, QColor ink, QColor fill, QWidget* parent)
        : QWidget(parent), _today(today), _ink(ink), _fill(fill) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const ThemeTokens& t = Themes::tokens();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The outline is drawn 1 px inside the widget, since a 2 px pen lies half on each side of
        // its path and would otherwise be cut off at the edge.
        p.setPen(_today ? QPen(_ink, 2) : Qt::NoPen);
        p.setBrush(_fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), t.radius.medium, t.radius.medium);
    }

private:
    bool _today;
    QColor _ink;
    QColor _fill;
};

// A card of the strip: click, double click, hold and drag, and the keys of the strip.
class WeekCard : public EventCard {
public:
    WeekCard(Options options, WeekView* view, int column, QWidget* parent)
        : EventCard(std::move(options), parent), _view(view), _column(column) {
        _hold.setSingleShot(true);
        _tap.setSingleShot(true);
        connect(&_hold, &Timer::timeout, this, [this] { beginDrag(); });
        // A click opens the event only when this timer runs out, which leaves time for a second
        // click to turn it into a double click.
        connect(&_tap, &Timer::timeout, this, [this] {
            if (_options.onOpen)
                _options.onOpen();
        });
        setAccessibleDescription(eventNames::weekCardHelp());
    }
    // The copy is a child of the window, not of the card, so it would stay on screen if the card
    // were destroyed during a drag.
    ~WeekCard() override { delete _copy; }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton)
            return EventCard::mousePressEvent(e);
        // Kept in global coordinates, as are the later positions, so that moves and the copy can
        // be compared with it directly.
        _pressAt = e->globalPosition().toPoint();
        _hold.start(WeekView::kHoldToDrag);
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint at = e->globalPosition().toPoint();
        // A non-null copy means a drag is running; from then on moves just carry the copy along.
        if (_copy) {
            placeCopy(at);
            return;
        }
        if ((at - _pressAt).manhattanLength() > QApplication::startDragDistance())
            _hold.stop();  // moving first is not a hold
    }
    // The order of the checks matters: the hold is stopped first so that a short click cannot
    // become a drag, then a running drag ends, then the release after a double click is swallowed.
    // What remains is a plain click, which counts only if released over the card.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton)
            return EventCard::mouseReleaseEvent(e);
        _hold.stop();
        if (_copy) {
            endDrag(e->globalPosition().toPoint());
            return;
        }
        if (_doubled) {
            _doubled = false;
            return;
        }
        if (rect().contains(e->position().toPoint()))
            _tap.start(std::chrono::milliseconds(QApplication::doubleClickInterval()));
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton)
            return;
        _tap.stop();
        _hold.stop();
        // Qt sends one more release after the double click; without this mark that release would
        // start the tap timer and open the event just handed to onDelete.
        _doubled = true;
        if (_options.onDelete)
            _options.onDelete();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->modifiers() == Qt::AltModifier &&
            (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
            // At either end of the strip this gives an index outside it, such as -1 from column 0,
            // which drop rejects.
            const int to = _column + (e->key() == Qt::Key_Left ? -1 : 1);
            // Copied by value, since the queued call runs later and the card may be gone by then.
            // Queuing also lets this handler finish before the move can rebuild the strip.
            const EventsModel moved = event();
            const int from = _column;
            QPointer<WeekView> view = _view;
            QMetaObject::invokeMethod(
                view,
                [view, moved, from, to] {
                    if (view)
                        view->drop(moved, from, to);
                },
                Qt::QueuedConnection);
            return;
        }
        EventCard::keyPressEvent(e);
    }

private:
    void beginDrag() {
        const ThemeTokens& t = Themes::tokens();
        QWidget* top = window();
        // Placed on the window rather than in the column, so the copy can leave the card and the
        // scroll area without being clipped.
        _copy = new QLabel(event().title, top);
        _copy->setObjectName(QStringLiteral("weekDragCopy"));
        // Shows the title literally, even if it contains something that looks like markup.
        _copy->setTextFormat(Qt::PlainText);
        _copy->setFixedWidth(WeekView::kDragWidth);
        _copy->setFont(t.text(12, QFont::DemiBold));
        _copy->setStyleSheet(
            QStringLiteral("background:%1;color:%2;border-radius:%3px;padding:%4px;")
                .arg(cssColour(_options.colour), cssColour(_background))
                .arg(t.radius.medium)
                .arg(t.space.s));
        _copy->adjustSize();
        _copy->show();
        _copy->raise();
        placeCopy(_pressAt);
    }
    // Centres the copy on the pointer: one of 100 by 30 px is moved 50 px left and 15 px up from
    // it.
    void placeCopy(const QPoint& global) {
        if (_copy)
            _copy->move(_copy->parentWidget()->mapFromGlobal(global) -
                        QPoint(_copy->width() / 2, _copy->height() / 2));
    }
    void endDrag(const QPoint& global) {
        delete _copy;
        _copy = nullptr;
        QPointer<WeekView> view = _view;
        // Released outside the columns, also in the gap or the spacing between two of them, the
        // index is -1 and the event stays where it was.
        const int to = view ? view->columnAt(global) : -1;
        if (to < 0)
            return;
        const EventsModel moved = event();
        const int from = _column;
        QMetaObject::invokeMethod(
            view,
            [view, moved, from, to] {
                if (view)
                    view->drop(moved, from, to);
            },
            Qt::QueuedConnection);
    }

public:
    // Set by rebuild after construction; beginDrag uses it as the text colour of the copy.
    QColor _background;

private:
    QPointer<WeekView> _view;
    int _column;
    Timer _hold;
    Timer _tap;
    QPoint _pressAt;
    QLabel* _copy = nullptr;
    // Set by a double click and cleared by the release that follows it.
    bool _doubled = false;
};

}  // namespace

WeekView::WeekView(Options options, QWidget* parent)
    : QScrollArea(parent),
      _options(std::move(options)),
      _scope(_options.scope),
      _dates(weekColumnDates(DateTime::now())),
      _content(new QWidget),
      _header(new QLabel(this)) {
    setObjectName(QStringLiteral("weekView"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    _content->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    viewport()->setStyleSheet(QStringLiteral("background:transparent;"));
    new QVBoxLayout(_content);
    // The header stays centred above the strip: it sits in the margin over the viewport.
    _header->setObjectName(QStringLiteral("weekHeader"));
    _header->setAlignment(Qt::AlignCenter);
    setWidget(_content);
    // No single card is updated in place; each change of the events rebuilds the strip.
    if (_scope)
        connect(&_scope->events(), &Notifier::changed, this, [this] { rebuild(); });
    // Fonts, spacings and colours are written into the widgets when they are built, so a new theme
    // needs new widgets.
    bindTheme(this, [this](const ThemeTokens&) { rebuild(); });
}

QWidget* WeekView::column(int index) const {
    return index >= 0 && index < _columns.size() ? _columns[index] : nullptr;
}

QList<EventCard*> WeekView::cardsIn(int index) const {
    QWidget* c = column(index);
    return c ? c->findChildren<EventCard*>() : QList<EventCard*>{};
}

// Finds the gap by the object name that rebuild gives it, so the two must keep the same pattern.
bool WeekView::hasGapBefore(int index) const {
    return _strip && _strip->findChild<QWidget*>(QStringLiteral("gap%1").arg(index));
}

// The index of the column under a global point, or -1; it matches the index into the dates, since
// rebuild adds one column for each date.
int WeekView::columnAt(const QPoint& global) const {
    for (int i = 0; i < _columns.size(); ++i) {
        QWidget* c = _columns[i];
        if (c->isVisible() && c->rect().contains(c->mapFromGlobal(global)))
            return i;
    }
    return -1;
}

// The common end of a drag and of the Alt+arrow keys. Both indexes are checked here, so callers
// may pass one outside the strip.
void WeekView::drop(const EventsModel& event, int from, int to) {
    if (to < 0 || to >= _dates.size() || from < 0 || from >= _dates.size())
        return;
    const DateTime target = _dates[to];
    if (dropIgnored(event, _dates[from], target))
        return;
    // Set before the callback, because the callback may lead to a rebuild, which uses up the id.
    // An ignored drop returns earlier and leaves no id behind.
    _focusId = event.id;
    if (_options.onMove)
        _options.onMove(event, dayOf(target));
}

void WeekView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // The header is a child of the scroll area itself, not of the viewport, so it does not scroll
    // and has to be widened by hand.
    _header->setGeometry(0, 0, width(), _headerHeight);
}

void WeekView::rebuild() {
    const ThemeTokens& t = Themes::tokens();
    const QColor ink = _options.color;
    const QLocale locale(_options.locale);
    _header->setText(
        locale.toString(DateTime::now().toQDateTime().date(), QStringLiteral("MMMM yyyy")));
    _header->setFont(t.font(TextRole::titleMedium));
    _header->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(cssColour(ink)));
    _headerHeight = QFontMetrics(_header->font()).height() + t.space.m;
    // Reserves the band in which the header lies; its height must equal the header's or the two
    // overlap.
    setViewportMargins(0, _headerHeight, 0, 0);
    _header->setGeometry(0, 0, width(), _headerHeight);
    static_cast<QVBoxLayout*>(_content->layout())->setContentsMargins(t.space.l, 0, t.space.l, 60);

    // Keep the keyboard on the card that was moved or had the focus.
    if (auto* focused = qobject_cast<EventCard*>(QApplication::focusWidget());
        focused && _strip && _strip->isAncestorOf(focused) && !_focusId)
        _focusId = focused->event().id;
    // The focused card was looked up before this point because hiding the strip takes the focus
    // from it. An id left by drop wins over that card.
    if (_strip) {
        _strip->hide();
        _strip->deleteLater();  // a card's handler may still be running
    }
    // These pointers belong to the old strip and must go before the new columns are added.
    _columns.clear();
    _strip = new QWidget(_content);
    _strip->setObjectName(QStringLiteral("weekStrip"));
    auto* row = new QHBoxLayout(_strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(t.space.s);
    const QString todayText = ddMMyyyy(DateTime::now());
    // Without a scope the columns and their headings are still built, just without cards.
    const QList<EventsModel> all = _scope ? _scope->events().state() : QList<EventsModel>{};
    EventCard* refocus = nullptr;
    for (int i = 0; i < _dates.size(); ++i) {
        const DateTime& day = _dates[i];
        if (weekGapBefore(_dates, i)) {
            auto* gap = new QWidget(_strip);
            gap->setObjectName(QStringLiteral("gap%1").arg(i));
            gap->setFixedWidth(kSundayGap);
            row->addWidget(gap);
        }
        const bool isToday = ddMMyyyy(day) == todayText;
        auto* c = new WeekColumn(isToday, ink, _options.background, _strip);
        c->setObjectName(QStringLiteral("weekColumn%1").arg(i));
        c->setFixedWidth(kColumnWidth);
        auto* cards = new QVBoxLayout(c);
        cards->setContentsMargins(t.space.xs, t.space.xs, t.space.xs, t.space.xs);
        cards->setSpacing(t.space.xs);
        const QDate date = day.toQDateTime().date();
        auto* head = new QLabel(locale.toString(date, QStringLiteral("ddd")) + QStringLiteral(" ") +
                                    QString::number(date.day()),
                                c);
        head->setObjectName(QStringLiteral("weekHead"));
        head->setAlignment(Qt::AlignCenter);
        head->setFont(t.text(13, QFont::DemiBold));
        head->setMinimumHeight(t.tap.minimum - t.space.s);
        head->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:%3px;")
                                .arg(cssColour(isToday ? _options.background : ink),
                                     cssColour(isToday ? ink : ThemeTokens::withAlpha(ink, 0.08)))
                                .arg(t.radius.small));
        head->setAccessibleName(locale.toString(date, QLocale::LongFormat));
        cards->addWidget(head);
        for (const EventsModel& e : weekColumnEvents(all, day)) {
            EventCard::Options options;
            options.event = e;
            options.compact = true;
            options.colour = ink;
            // Birthdays and meetings get no subtitle. For the others the remaining days are
            // counted for the day of this column, so one event can show different numbers in
            // different columns.
            if (e.eventType != EventType::birthday && e.eventType != EventType::meeting)
                options.subtitle = _options.daysRemainingLabel + QStringLiteral(": ") +
                                   daysRemaining(e, dayOf(day));
            // The event is captured by value and the view through a guarded pointer, so the
            // callback relies on neither the list nor the view still being there.
            options.onOpen = [self = QPointer(this), e] {
                if (self)
                    EventsBottomsheet::open(self, e);
            };
            options.onDelete = [self = QPointer(this), e] {
                if (self && self->_options.onDoubleTap)
                    self->_options.onDoubleTap(e);
            };
            auto* card = new WeekCard(std::move(options), this, i, c);
            card->_background = _options.background;
            cards->addWidget(card);
            // The same event can have a card in several columns; the first one from the left gets
            // the focus.
            if (_focusId && e.id == _focusId && !refocus)
                refocus = card;
        }
        // Takes up the free height, so that the cards stay together under the heading.
        cards->addStretch(1);
        row->addWidget(c);
        _columns.append(c);
    }
    row->addStretch(1);
    _content->layout()->addWidget(_strip);
    // Used up here, so that the next rebuild goes by the card that really has the focus unless
    // another drop sets an id.
    _focusId.reset();
    if (refocus)
        refocus->setFocus(Qt::OtherFocusReason);
}

}  // namespace brevola
