/*
 * Lets the user choose which sections the creation forms of four entities show, with one tab per
 * entity and chips or sideways swipes to change tabs. A tap on a row or its switch only asks the
 * notifier to store the new visibility; the notifier's change signal then makes the tabs refresh,
 * and the rows take their look from that state. The page is also the event filter of the tabs'
 * widgets, where it recognises swipes and keeps their release from counting as a tap. Resetting a
 * tab asks first and goes through the same notifier.
 */
#include "views/customization/modal_customization_page.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "view_models/notifiers/modal_customization_notifier.h"
#include "views/common/view_icons.h"
#include "views/customization/customization_app_bar.h"
#include "widgets/app_switch.h"
#include "widgets/generic_dialog.h"
#include "widgets/scheduled_animation.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

namespace brevola {
namespace {

struct SectionMeta {
    QString label;
    QString icon;
};

// Sections of different entities share a label and icon where they mean the same, such as the
// three favourite keys. The switch has no default, so compilers can warn when a new key lacks a
// case; such a key would get an empty label and icon.
SectionMeta sectionMetaFor(SectionKey key) {
    const S s = currentTexts();
    switch (key) {
        case SectionKey::taskAi:
        case SectionKey::listAi:
            return {s.sectionAiBanner(), QStringLiteral("auto_awesome")};
        case SectionKey::taskFavorite:
        case SectionKey::noteFavorite:
        case SectionKey::listFavorite:
            return {s.sectionFavorite(), QStringLiteral("star_border")};
        case SectionKey::taskRepeat:
            return {s.sectionRepeat(), QStringLiteral("repeat")};
        case SectionKey::taskDate:
            return {s.sectionDate(), QStringLiteral("calendar_today")};
        case SectionKey::taskDatetime:
        case SectionKey::noteDatetime:
        case SectionKey::listDatetime:
        case SectionKey::eventDatetime:
            return {s.sectionDatetime(), QStringLiteral("notifications_active")};
        case SectionKey::taskCamera:
            return {s.sectionCamera(), QStringLiteral("photo_camera")};
        case SectionKey::taskGallery:
            return {s.sectionGallery(), QStringLiteral("image")};
        case SectionKey::taskCategory:
        case SectionKey::noteCategory:
        case SectionKey::listCategory:
            return {s.sectionCategory(), QStringLiteral("category")};
        case SectionKey::listAddItems:
            return {s.sectionAddItems(), QStringLiteral("playlist_add")};
        case SectionKey::eventType:
            return {s.sectionEventType(), QStringLiteral("label_outline")};
        case SectionKey::eventStartDate:
            return {s.sectionEventStart(), QStringLiteral("event")};
        case SectionKey::eventEndDate:
            return {s.sectionEventEnd(), QStringLiteral("event_available")};
        case SectionKey::eventStartTime:
            return {s.sectionEventStartTime(), QStringLiteral("timer")};
        case SectionKey::eventEndTime:
            return {s.sectionEventEndTime(), QStringLiteral("timer_off")};
        case SectionKey::eventAllDay:
            return {s.sectionAllDay(), QStringLiteral("today")};
    }
    return {};
}

// Gives the text in the current language, so retranslate has to ask again; the icon name from
// entityIcon does not depend on the language and is read once per chip.
QString entityLabel(ModalEntity entity) {
    const S s = currentTexts();
    switch (entity) {
        case ModalEntity::task:
            return s.tabTask();
        case ModalEntity::note:
            return s.tabNote();
        case ModalEntity::list:
            return s.tabList();
        case ModalEntity::event:
            return s.tabEvent();
    }
    return {};
}

QString entityIcon(ModalEntity entity) {
    switch (entity) {
        case ModalEntity::task:
            return QStringLiteral("task_alt");
        case ModalEntity::note:
            return QStringLiteral("sticky_note_2");
        case ModalEntity::list:
            return QStringLiteral("checklist");
        case ModalEntity::event:
            return QStringLiteral("event");
    }
    return {};
}

void colourLabel(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// Blends the four channels linearly, alpha included: 0 gives from, 1 gives to. Halfway between an
// alpha of 0.06 and 1 the result is 0.53.
QColor mix(const QColor& from, const QColor& to, double t) {
    const auto at = [t](double a, double b) {
        return a + (b - a) * t;
    };
    return QColor::fromRgbF(static_cast<float>(at(from.redF(), to.redF())),
                            static_cast<float>(at(from.greenF(), to.greenF())),
                            static_cast<float>(at(from.blueF(), to.blueF())),
                            static_cast<float>(at(from.alphaF(), to.alphaF())));
}

// A swipe is a horizontal drag of at least this many pixels, clearly more across than down.
constexpr int kSwipeDistance = 48;

}  // namespace

// ---- chip

ModalChipTab::ModalChipTab(QString iconName, QWidget* parent)
    : QAbstractButton(parent),
      _glyph(glyph(iconName)),
      _change(
          new ScheduledAnimation(std::chrono::milliseconds(220), QEasingCurve::InOutCubic, this)) {
    connect(_change, &ScheduledAnimation::valueChanged, this, [this] { update(); });
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // A checkable button flips its checked state before clicked is emitted. The page's click
    // handler therefore calls setSelected to bring it back in line with the current tab.
    setCheckable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bindTheme(this, [this](const ThemeTokens&) { updateGeometry(), update(); });
}

// The first call jumps to the end value, so a new page opens without chips fading in. Later
// changes animate from the value reached so far, and a call without a change sets the end value
// directly.
void ModalChipTab::setSelected(bool selected) {
    const bool changed = selected != _selected;
    _selected = selected;
    setChecked(selected);
    if (!_placed || !changed)
        _change->setValue(selected ? 1.0 : 0.0);
    else if (selected)
        _change->forward();
    else
        _change->reverse();
    _placed = true;
    update();
}

// The height is measured with the bold weight of the selected state, so selecting a chip does not
// change it. The width of 80 is only a wish, as the page stretches the chips equally.
QSize ModalChipTab::sizeHint() const {
    const ThemeTokens& t = Themes::tokens();
    return {80, std::max(t.tap.minimum, QFontMetrics(t.text(13, 700)).height() + t.space.m)};
}

void ModalChipTab::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    const double v = _change->value();  // 0 not selected .. 1 selected
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The uneven inset leaves room below for the shade, which is the same box moved down by 2 px.
    const QRectF box = QRectF(rect()).adjusted(2, 3, -2, -5);
    const double r = box.height() / 2;
    if (v > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(t.primaryAt(0.18 * v));  // the soft shade below
        p.drawRoundedRect(box.translated(0, 2), r, r);
    }
    p.setPen(QPen(mix(t.primaryAt(0.15), t.primary, v), 1));
    p.setBrush(mix(t.primaryAt(0.06), t.primary, v));
    p.drawRoundedRect(box, r, r);
    const QColor ink = mix(t.primary, t.fontColor, v);
    if (hasFocus()) {
        p.setPen(QPen(ink, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(2, 2, -2, -2), r - 2, r - 2);
    }
    // The weight changes at once with the selection, while the colours follow the animation value.
    const QFont font = t.text(13, _selected ? 700 : 500);
    const QFontMetrics fm(font);
    const int iconSide = 16;
    const int gap = t.space.xs;
    // With a box of 96 px and spacings of 8 (s) and 4 (xs), 96 - 16 - 16 - 4 leaves 60 px for the
    // label. A label of 40 px makes the content 60 px wide, and it starts 30 px left of the
    // middle. The max in the next line guards against a negative width in a very narrow chip.
    const int room = static_cast<int>(box.width()) - 2 * t.space.s - iconSide - gap;
    const QString label = fm.elidedText(text(), Qt::ElideRight, std::max(0, room));
    const int contentWidth = iconSide + gap + fm.horizontalAdvance(label);
    const int left = static_cast<int>(box.center().x()) - contentWidth / 2;
    p.setPen(ink);
    p.setFont(t.iconFont(iconSide));
    p.drawText(QRect(left, static_cast<int>(box.top()), iconSide, static_cast<int>(box.height())),
               Qt::AlignCenter, _glyph);
    p.setFont(font);
    p.drawText(QRect(left + iconSide + gap, static_cast<int>(box.top()), contentWidth,
                     static_cast<int>(box.height())),
               Qt::AlignVCenter | Qt::AlignLeft, label);
}

// ---- section row

ModalSectionTile::ModalSectionTile(SectionKey key, std::function<void(bool)> onChanged,
                                   QWidget* parent)
    : QWidget(parent),
      _key(key),
      _onChanged(std::move(onChanged)),
      _icon(new IconBox(sectionMetaFor(key).icon, 38, this)),
      _label(new QLabel(this)),
      _switch(new AppSwitch(true,
                            [this](bool v) {
                                // The switch and a tap on the row end in the same callback.
                                // Neither changes _visible, which only setShown does.
                                if (_onChanged)
                                    _onChanged(v);
                            })),
      _change(
          new ScheduledAnimation(std::chrono::milliseconds(180), QEasingCurve::InOutCubic, this)) {
    // Animation steps go to restyle and not just to update, because the icon and the label are
    // child widgets with a strength and colour of their own.
    connect(_change, &ScheduledAnimation::valueChanged, this, [this] { restyle(); });
    setObjectName(QStringLiteral("section_") + sectionKeyName(key));
    _switch->setParent(this);
    _label->setTextFormat(Qt::PlainText);
    auto* row = new QHBoxLayout(this);
    row->addWidget(_icon);
    row->addWidget(_label, 1);
    row->addWidget(_switch);
    // Focus given to the row lands on its switch, so the keyboard has one stop per row.
    setFocusProxy(_switch);
    setCursor(Qt::PointingHandCursor);
    bindTheme(this, [this, row](const ThemeTokens& t) {
        row->setContentsMargins(t.space.m, t.space.s, t.space.s, t.space.s);
        row->setSpacing(t.space.m);
        _label->setFont(t.text(15, 600));
        setMinimumHeight(t.tap.row);
        restyle();
    });
    retranslate();
}

// The accessible name is copied from the label, so the switch is announced with its section's
// name.
void ModalSectionTile::retranslate() {
    _label->setText(sectionMetaFor(_key).label);
    _switch->setAccessibleName(_label->text());
}

// Brings the row in line with the stored state. The tab's refresh calls it for the listed rows,
// also for those that did not change. As with the chips, the first call places the value without
// animation.
void ModalSectionTile::setShown(bool visible) {
    const bool changed = visible != _visible;
    _visible = visible;
    _switch->setValue(visible);
    if (!_placed || !changed)
        _change->setValue(visible ? 1.0 : 0.0);
    else if (visible)
        _change->forward();
    else
        _change->reverse();
    _placed = true;
    restyle();
}

// Hidden rows are dimmed, not blank: halfway through the animation the icon has a strength of
// 0.725 and the label an opacity of 0.775.
void ModalSectionTile::restyle() {
    const ThemeTokens& t = Themes::tokens();
    const double v = _change->value();  // 0 hidden .. 1 shown
    _icon->setStrength(0.45 + 0.55 * v);
    colourLabel(_label, t.primaryAt(0.55 + 0.45 * v));
    update();
}

void ModalSectionTile::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double v = _change->value();
    p.setPen(QPen(t.primaryAt(0.07 + 0.07 * v), 1));
    // A hidden row is filled with the background moved 4 % towards the primary colour; a shown one
    // has the plain background.
    p.setBrush(mix(mix(t.background, t.primary, 0.04), t.background, v));
    // The half-pixel inset puts the 1 px outline on whole pixels, which keeps it sharp with
    // antialiasing.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), t.radius.large,
                      t.radius.large);
}

// A new press clears a cancellation left from an earlier gesture. Accepting the event keeps it
// from travelling on to the widgets behind the row.
void ModalSectionTile::mousePressEvent(QMouseEvent* event) {
    _tapCancelled = false;
    event->accept();
}

// Event filters run before this handler, so a swipe seen by the page has already set
// _tapCancelled. A release outside the row does not count either, which lets the user drag away to
// change their mind.
void ModalSectionTile::mouseReleaseEvent(QMouseEvent* event) {
    if (!_tapCancelled && rect().contains(event->position().toPoint()) && _onChanged)
        _onChanged(!_visible);
    _tapCancelled = false;
}

// ---- entity tab

ModalEntityTab::ModalEntityTab(AppScope* scope, ModalEntity entity, QObject* swipeWatcher,
                               QWidget* parent)
    : QWidget(parent),
      _scope(scope),
      _entity(entity),
      _name(new QLabel),
      _count(new QLabel),
      _swipeWatcher(swipeWatcher) {
    setObjectName(QStringLiteral("entityTab_") + modalEntityName(entity));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("entityBody"));
    _rows = new QVBoxLayout(body);

    auto* header = new QHBoxLayout;
    auto* tune = new IconBox(QStringLiteral("tune"), 40, body);
    header->addWidget(tune);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(_name);
    names->addWidget(_count);
    header->addLayout(names, 1);
    // The two labels were made without a parent; joining the header to the body's layout gives
    // them the body as parent and owner.
    _rows->addLayout(header);
    // The stretch stays last and pushes the rows to the top. refresh inserts the tiles between the
    // header and this stretch.
    _rows->addStretch();
    scroll->setWidget(body);
    // These two cover drags that start beside the rows. The rows get the same filter in refresh,
    // when they are created.
    for (QWidget* w : {static_cast<QWidget*>(scroll->viewport()), body})
        w->installEventFilter(_swipeWatcher);

    bindTheme(this, [this, header](const ThemeTokens& t) {
        _rows->setContentsMargins(t.space.l, t.space.s, t.space.l, t.space.l);
        _rows->setSpacing(t.space.s);
        header->setSpacing(t.space.m);
        header->setContentsMargins(0, 0, 0, t.space.s);
        _name->setFont(t.text(17, 700));
        _count->setFont(t.text(12, 500));
        colourLabel(_name, t.primary);
        colourLabel(_count, t.primaryAt(0.6));
    });
    // Without a scope the tab keeps its header and gets no rows, since refresh then returns at
    // once.
    if (_scope)
        connect(&_scope->modalCustomization(), &Notifier::changed, this, [this] { refresh(); });
    // Besides setting the texts, this runs the first refresh, which creates the tiles.
    retranslate();
}

// Follows the order now shown, so tiles that are kept but no longer listed are left out.
QList<ModalSectionTile*> ModalEntityTab::tiles() const {
    QList<ModalSectionTile*> out;
    for (SectionKey key : _order) out << _tiles.value(static_cast<int>(key));
    return out;
}

// Brings the rows in line with the notifier's state: tiles missing for a key are created, existing
// ones are updated in place, and the layout is touched only if the order differs. Reusing the
// tiles keeps their focus and lets their running animation go on.
void ModalEntityTab::refresh() {
    if (!_scope)
        return;
    const QList<ModalSectionState> sections =
        _scope->modalCustomization().state().sectionsFor(_entity);
    int visible = 0;
    QList<SectionKey> order;
    for (const ModalSectionState& s : sections) {
        if (s.visible)
            ++visible;
        ModalSectionTile* tile = _tiles.value(static_cast<int>(s.key));
        if (!tile) {
            const ModalEntity entity = _entity;
            const SectionKey key = s.key;
            QPointer<AppScope> scope = _scope;
            // The callback holds a guarded pointer to the scope and its own copies of the keys, so
            // it does not depend on this tab. The store call is not awaited; the row changes when
            // the notifier reports the new state.
            tile = new ModalSectionTile(key, [scope, entity, key](bool shown) {
                if (scope)
                    async::fireAndForget(
                        scope->modalCustomization().setVisible(entity, key, shown));
            });
            // Mouse events reach the label or the switch before the tile, so the children need the
            // filter as well. This runs after the tile's constructor, when its children exist.
            tile->installEventFilter(_swipeWatcher);
            for (QWidget* child : tile->findChildren<QWidget*>())
                child->installEventFilter(_swipeWatcher);
            _tiles.insert(static_cast<int>(key), tile);
        }
        tile->setShown(s.visible);
        order << s.key;
    }
    // Rows keep their widgets; only their places follow the order.
    if (order != _order) {
        // Removing a tile from the layout does not delete it; it is still a child of the body and
        // can be inserted again. Two keys give the header at 0, the tiles at 1 and 2, and the
        // stretch at 3.
        for (ModalSectionTile* tile : std::as_const(_tiles)) _rows->removeWidget(tile);
        int at = 1;  // after the header
        for (SectionKey key : order) {
            ModalSectionTile* tile = _tiles.value(static_cast<int>(key));
            _rows->insertWidget(at++, tile);
            tile->show();
        }
        // A tile whose key is no longer listed is out of the layout but would still be drawn at
        // its old place, so it is hidden. It stays in _tiles and is shown again if the key comes
        // back.
        for (auto it = _tiles.cbegin(); it != _tiles.cend(); ++it) {
            if (!order.contains(static_cast<SectionKey>(it.key())))
                it.value()->hide();
        }
        _order = order;
    }
    // With 5 of 7 sections shown the text begins with "5 / 7", followed by the translated word in
    // lower case.
    _count->setText(QStringLiteral("%1 / %2 %3")
                        .arg(visible)
                        .arg(sections.size())
                        .arg(currentTexts().sectionVisibility().toLower()));
    _count->setAccessibleName(_count->text());
}

void ModalEntityTab::retranslate() {
    _name->setText(entityLabel(_entity));
    _name->setAccessibleName(_name->text());
    for (ModalSectionTile* tile : std::as_const(_tiles)) tile->retranslate();
    // The count line holds a translated word too, and only refresh writes it.
    refresh();
}

// ---- page

ModalCustomizationPage::ModalCustomizationPage(AppScope* scope, QWidget* parent)
    : Page(parent),
      _scope(scope),
      _bar(new CustomizationAppBar(this)),
      _selector(new QWidget(this)),
      _stack(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("modalCustomizationPage"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_bar);
    column->addWidget(_selector);
    column->addWidget(_stack, 1);
    QPointer<ModalCustomizationPage> self(this);
    // The action goes through a guarded pointer, as the reset runs on as a coroutine while its
    // question is open.
    _reset = _bar->addIconAction(QStringLiteral("restart_alt"), [self] {
        if (self)
            async::fireAndForget(resetCurrentModalTab(self));
    });
    _reset->setObjectName(QStringLiteral("resetTab"));

    auto* chips = new QHBoxLayout(_selector);
    chips->setSpacing(6);
    // Chip, tab and stack page of an entity share the index i, which is also the place in
    // modalEntities(). Code that looks up one by the other relies on this, so the order must stay
    // the same in all of them.
    for (int i = 0; i < 4; ++i) {
        const ModalEntity entity = modalEntities().at(i);
        auto* chip = new ModalChipTab(entityIcon(entity), _selector);
        chip->setObjectName(QStringLiteral("chip_") + modalEntityName(entity));
        chips->addWidget(chip, 1);
        connect(chip, &QAbstractButton::clicked, this, [this, i] {
            _chips.at(i)->setSelected(i == _current);  // a click does not toggle the chip itself
            if (i != _current)
                setCurrentTab(i);
        });
        _chips << chip;
        // The page passes itself as the swipe watcher, so gestures from all four tabs arrive in
        // its eventFilter.
        auto* tab = new ModalEntityTab(scope, entity, this, _stack);
        _stack->addWidget(tab);
        _entityTabs << tab;
    }
    _stack->installEventFilter(this);
    // Needs the chips and tabs made above. It is the chips' first setSelected, so they take their
    // state without animation.
    setCurrentTab(0);
    retranslate();
    applyTheme(Themes::tokens());
}

// A context that is gone, or that has no navigator, ends the call without a page. Otherwise the
// task finishes when the push does.
QCoro::Task<void> ModalCustomizationPage::show(QPointer<QWidget> context) {
    Navigator* nav = context ? Navigator::of(context) : nullptr;
    if (!nav)
        co_return;
    auto pushing = nav->push(new ModalCustomizationPage(AppScope::current()));
    co_await std::move(pushing);
}

// Chips and swipes both change tabs here, which keeps the stack, _current and the chips in step.
// An index out of range is ignored.
void ModalCustomizationPage::setCurrentTab(int index) {
    if (index < 0 || index >= _entityTabs.size())
        return;
    _current = index;
    _stack->setCurrentIndex(index);
    for (int i = 0; i < _chips.size(); ++i) _chips.at(i)->setSelected(i == index);
}

// Follows one gesture from press to release across the watched widgets. Presses and moves are only
// observed and go on to their widget; a release is held back in one case, after a swipe that began
// on a switch.
bool ModalCustomizationPage::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            // Global positions are used because the events come from different widgets, each with
            // its own coordinates, and the content may move during the drag.
            _pressAt = e->globalPosition().toPoint();
            _pressed = true;
            _swiped = false;
            break;
        }
        case QEvent::MouseMove: {
            // After one swipe the rest of the drag is ignored, so a long pull changes the tab
            // once.
            if (!_pressed || _swiped)
                break;
            const QPoint d =
                static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - _pressAt;
            // A move of -50 across and 10 down counts, as 50 reaches 48 and exceeds 20. With 30
            // down it does not, as 50 is not more than 60, and the drag is left to scrolling.
            if (std::abs(d.x()) >= kSwipeDistance && std::abs(d.x()) > 2 * std::abs(d.y())) {
                _swiped = true;
                // Dragging to the left goes to the next tab. At either end the clamp keeps the
                // current one.
                setCurrentTab(std::clamp(_current + (d.x() < 0 ? 1 : -1), 0, 3));
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            _pressed = false;
            if (_swiped) {
                // The row under the finger does not take the swipe as a tap.
                for (QObject* o = watched; o; o = o->parent()) {
                    // The widget may be a child of the row, such as its label, so the search
                    // climbs the parents until it meets the tile. This must happen before the
                    // release travels on to the tile's own handler.
                    if (auto* tile = qobject_cast<ModalSectionTile*>(o)) {
                        tile->cancelTap();
                        break;
                    }
                }
                _swiped = false;
                // Cancelling the row's tap does not stop the switch, which handles the mouse
                // itself, so its release is held back here.
                if (qobject_cast<AppSwitch*>(watched))
                    return true;
            }
            break;
        }
        default:
            break;
    }
    return Page::eventFilter(watched, event);
}

void ModalCustomizationPage::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    p.setColor(QPalette::WindowText, t.primary);
    setPalette(p);
    // The selector grows with the tap size but stays at 60 or more: a minimum of 48 with a spacing
    // of 8 gives 64, while 40 gives 56 and is raised to 60.
    _selector->setFixedHeight(std::max(60, t.tap.minimum + 2 * t.space.s));
    _selector->layout()->setContentsMargins(t.space.l, t.space.xs, t.space.l, t.space.xs);
}

void ModalCustomizationPage::retranslate() {
    _bar->setTitle(currentTexts().customizeCreationForms());
    _reset->setToolTip(currentTexts().resetToDefaults());
    _reset->setAccessibleName(_reset->toolTip());
    for (int i = 0; i < _chips.size(); ++i) {
        _chips.at(i)->setText(entityLabel(modalEntities().at(i)));
        _chips.at(i)->setAccessibleName(_chips.at(i)->text());
    }
    // The tabs hold texts of their own and are passed the language change from here.
    for (ModalEntityTab* tab : std::as_const(_entityTabs)) tab->retranslate();
}

QCoro::Task<void> resetCurrentModalTab(QPointer<ModalCustomizationPage> page) {
    if (!page)
        co_return;
    // The tab shown at the moment of the tap, whatever happens while the question is open.
    const ModalEntity entity = modalEntities().at(page->currentTab());
    // The scope is held apart from the page, as either can be gone by the time the question is
    // answered.
    QPointer<AppScope> scope = page->scope();
    const S s = currentTexts();
    std::function<DialogOptions<bool>()> options = [s] {
        return DialogOptions<bool>{{s.cancel(), false}, {s.resetToDefaults(), true}};
    };
    const std::optional<char32_t> icon = materialIconCodePoint(u"restart_alt");
    // The dialog shows the reset glyph when its code point is found, and the info icon otherwise.
    auto asking = showGenericDialog<bool>(
        QPointer<QWidget>(page.data()), s.resetToDefaults(), s.resetCurrentTabConfirm(),
        icon ? static_cast<MaterialIcon>(*icon) : MaterialIcon::info, std::move(options));
    const std::optional<bool> answer = co_await std::move(asking);
    // Both pointers are tested again after the wait. A dialog closed without a choice gives no
    // value and cancel gives false; in either case, or when the page has been closed meanwhile,
    // nothing is reset.
    if (!page || !scope || !answer || !*answer)
        co_return;
    // The rows are not touched here; they follow the notifier's change signal like after a single
    // switch.
    auto resetting = scope->modalCustomization().resetEntityToDefaults(entity);
    co_await std::move(resetting);
}

AppScope* ModalCustomizationPage::scope() const {
    return _scope.data();
}

}  // namespace brevola
