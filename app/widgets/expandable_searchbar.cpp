/*
 * Drives a whole search bar from one animation value: t() runs from 0 to 1, and onTick() derives
 * size, icon font, opacities, visibility and focus policy from it and from the animation's
 * direction. _expand() and _collapse() start the animation and call onTick() at once, because
 * expanded() changes with the status before the value moves. Keys are caught by one event filter
 * installed on the bar and its three children, so the shortcuts work wherever the focus is inside.
 * Text passes both ways between the field and the controller, if there is one.
 */
#include "widgets/expandable_searchbar.h"

#include "base/scheduler.h"
#include "widgets/control_names.h"
#include "widgets/scheduled_animation.h"
#include "widgets/text_controller.h"
#include "widgets/themed.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace brevola {
namespace {

constexpr char16_t kSearch = 0xe8b6;
constexpr char16_t kClose = 0xe5cd;

// The toolkit's ease-out: the cubic Bézier (0, 0), (0.58, 1).
QEasingCurve easeOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

// Reuses the widget's opacity effect and creates it on first use; setGraphicsEffect hands the
// effect to the widget. The value is clamped to 0 to 1.
void setOpacity(QWidget* w, double opacity) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(w);
        w->setGraphicsEffect(effect);
    }
    effect->setOpacity(std::clamp(opacity, 0.0, 1.0));
}

}  // namespace

ExpandableSearchbar::ExpandableSearchbar(Options options, QWidget* parent)
    : QWidget(parent),
      _options(std::move(options)),
      _ctrl(new ScheduledAnimation(kDuration, easeOut(), this)),
      _search(new QToolButton(this)),
      _field(new QLineEdit(this)),
      _close(new QToolButton(this)) {
    setObjectName(QStringLiteral("expandableSearchbar"));
    setAttribute(Qt::WA_TranslucentBackground);
    _search->setObjectName(QStringLiteral("searchButton"));
    _search->setText(QString(QChar(kSearch)));
    _search->setToolTip(controlNames::search());
    _search->setAccessibleName(controlNames::search());
    _search->setAutoRaise(true);
    _search->setCursor(Qt::PointingHandCursor);
    _close->setObjectName(QStringLiteral("closeSearchButton"));
    _close->setText(QString(QChar(kClose)));
    _close->setToolTip(controlNames::closeSearch());
    _close->setAccessibleName(controlNames::closeSearch());
    _close->setAutoRaise(true);
    _close->setCursor(Qt::PointingHandCursor);
    _field->setObjectName(QStringLiteral("searchField"));
    _field->setFrame(false);
    _field->setPlaceholderText(_options.hint);
    _field->setAccessibleName(_options.hint);
    // The controller may be null; the field then works on its own. textEdited fires for the user's
    // typing but not for setText(), so a change coming from the controller isn't sent back to it.
    if (_options.controller) {
        _field->setText(_options.controller->text());
        connect(_field, &QLineEdit::textEdited, _options.controller, &TextController::setText);
        connect(_options.controller, &TextController::textChanged, _field,
                [this](const QString& text) {
                    // After typing, the controller's text already equals the field's. Setting it
                    // again would move the cursor to the end in the middle of an edit.
                    if (_field->text() != text)
                        _field->setText(text);
                });
    }
    // One button, two jobs: it opens a closed or closing bar and submits in an open or opening
    // one.
    connect(_search, &QToolButton::clicked, this, [this] {
        if (expanded()) {
            if (_options.onSubmit)
                _options.onSubmit();
        } else {
            _expand();
        }
    });
    connect(_close, &QToolButton::clicked, this, &ExpandableSearchbar::_collapse);
    connect(_ctrl, &ScheduledAnimation::valueChanged, this, &ExpandableSearchbar::onTick);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(_search),
                       static_cast<QWidget*>(_field), static_cast<QWidget*>(_close)}) {
        w->installEventFilter(this);
    }
    bindTheme(this, [this](const ThemeTokens& t) {
        const QString fg = cssColour(_options.foreground);
        _search->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; }").arg(fg));
        _close->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; }").arg(fg));
        _close->setFont(t.iconFont(kCloseIcon));
        _field->setFont(t.text(13, 500));
        QPalette pal = _field->palette();
        pal.setColor(QPalette::Text, _options.foreground);
        pal.setColor(QPalette::PlaceholderText, faded(_options.foreground, 0.5));
        pal.setColor(QPalette::Base, Qt::transparent);
        _field->setPalette(pal);
        // The search icon's font depends on both theme and t, so it is set in onTick() and not
        // here.
        onTick();
    });
    setAccessibleName(_options.hint);
    setFocusPolicy(Qt::StrongFocus);
    // Focus given to the bar itself goes on to the search button, which is present in every state.
    setFocusProxy(_search);
    onTick();
}

double ExpandableSearchbar::t() const {
    return _ctrl->value();
}

// Judged by direction, not by t: a bar that has just begun to close still has t near 1 but already
// counts as not expanded, so a click on the search button reopens it.
bool ExpandableSearchbar::expanded() const {
    return _ctrl->status() == ScheduledAnimation::Status::forward ||
           _ctrl->status() == ScheduledAnimation::Status::completed;
}

// Uses the same 0.5 limit at which onTick() stops the field from letting mouse events through;
// change both together.
bool ExpandableSearchbar::fieldAcceptsPointer() const {
    return t() >= 0.5;
}

void ExpandableSearchbar::_expand() {
    _ctrl->forward();
    // The field is still hidden at t = 0 and can't take focus then. After 100 of the 250 ms it is
    // showing, and the user can type before the bar is fully open.
    Scheduler::current().callLater(kFocusDelay, this,
                                   [this] { _field->setFocus(Qt::OtherFocusReason); });
    onTick();
}

void ExpandableSearchbar::_collapse() {
    // Takes the focus away before the field and the close button fade out and hide. Focus outside
    // the bar is left alone.
    if (QWidget* focused = QApplication::focusWidget();
        focused && (focused == this || isAncestorOf(focused)))
        focused->clearFocus();
    _ctrl->reverse();
    onTick();
    // The owner hears of the closing as it starts, not when the animation ends.
    if (_options.onClose)
        _options.onClose();
}

QSize ExpandableSearchbar::sizeHint() const {
    const double v = t();
    const int w =
        static_cast<int>(std::lround(kClosedSide + (_options.expandedWidth - kClosedSide) * v));
    const int h = static_cast<int>(std::lround(kClosedSide + (kOpenHeight - kClosedSide) * v));
    return {w, h};
}

void ExpandableSearchbar::onTick() {
    const double v = t();
    // The icon shrinks by a fifth while opening: 28 at t = 0, and 22.4 rounded to 22 at t = 1.
    _search->setFont(
        Themes::tokens().iconFont(static_cast<int>(std::lround((1 - 0.2 * v) * kSearchIcon))));
    setOpacity(_field, v);
    _field->setAttribute(Qt::WA_TransparentForMouseEvents, v < 0.5);
    // The field takes keyboard focus only once the bar is opening.
    _field->setFocusPolicy(expanded() ? Qt::StrongFocus : Qt::NoFocus);
    // The close button fades in over the last 70 % of the way: at t = 0.65 its opacity is 0.35 /
    // 0.7 = 0.5.
    const bool showClose = v > 0.3;
    _close->setVisible(showClose);
    if (showClose)
        setOpacity(_close, (v - 0.3) / 0.7);
    _field->setVisible(v > 0);
    setFixedSize(sizeHint());
    // Called even if the size stayed the same, since the close button may have just appeared or
    // gone, which changes the field's width.
    placeChildren();
    update();
}

void ExpandableSearchbar::resizeEvent(QResizeEvent*) {
    placeChildren();
}

void ExpandableSearchbar::placeChildren() {
    const int h = height();
    _search->setGeometry(0, (h - kClosedSide) / 2, kClosedSide, kClosedSide);
    // The field takes what the buttons leave: 300 - 44 - 44 = 212 when open. While the bar is
    // narrow the result is held at 0 or more.
    const int closeW = _close->isVisible() ? kClosedSide : 0;
    _field->setGeometry(kClosedSide, 0, std::max(0, width() - kClosedSide - closeW), h);
    _close->setGeometry(width() - kClosedSide, (h - kClosedSide) / 2, kClosedSide, kClosedSide);
}

void ExpandableSearchbar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double v = t();
    const QRectF r = QRectF(rect());
    // Half the height is the smaller value at these sizes, so the closed 44 by 44 bar is a circle
    // of radius 22.
    const double radius = std::min(30.0, r.height() / 2);
    // Elevation 4 * t: a soft shade under the bar as it opens.
    if (v > 0) {
        QPainterPath shade;
        shade.addRoundedRect(r.adjusted(1, 2, -1, 0), radius, radius);
        p.fillPath(shade, QColor::fromRgbF(0, 0, 0, static_cast<float>(0.08 * v)));
    }
    QPainterPath body;
    // The body gives up to 2 pixels at the bottom, where the shade drawn before it shows through.
    body.addRoundedRect(r.adjusted(0, 0, 0, -std::min(2.0, 2 * v)), radius, radius);
    p.fillPath(body, _options.background);
    if (hasFocus() || _search->hasFocus() || _close->hasFocus()) {
        p.setPen(QPen(faded(_options.foreground, 0.5), 1));
        p.drawPath(body);
    }
}

bool ExpandableSearchbar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries KeypadModifier; without masking it, the test for no
        // modifiers would fail for that key.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_S && mods == Qt::ControlModifier) {
            _expand();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            mods == Qt::NoModifier) {
            if (expanded() && _options.onSubmit)
                _options.onSubmit();
            // Enter is consumed even when nothing is submitted, so it never reaches the focused
            // button or the field.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            _collapse();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace brevola
