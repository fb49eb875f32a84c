/*
 * Lays out the editor sheet as a scrolling column and paints the rounded surface behind it. The
 * scroll area and the content stay transparent, so the colour filled in paintEvent() shows
 * through. The keyboard inset reaches the column's bottom margin through applyMargins(), and a
 * filter on qApp catches Enter for the widgets inside the sheet. During a colour change the fade
 * moves _shown from _from to _target and repaints at each step.
 */
#include "widgets/tasks_bottom_sheet_container.h"

#include "widgets/keyboard_inset_padding.h"
#include "widgets/scheduled_animation.h"
#include "widgets/themed.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brevola {
namespace {

// The drag handle: 36 by 4, radius 2, the font colour at 30 %, 8 above and 12 below.
class DragHandle : public QWidget {
public:
    DragHandle() {
        setFixedHeight(8 + 4 + 12);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Themes::tokens().fontColorAt(0.3));
        p.drawRoundedRect(QRectF((width() - 36) / 2.0, 8, 36, 4), 2, 2);
    }
};

// t = 0 gives a and t = 1 gives b, alpha included: a red of 0.2 mixed with 0.6 at t = 0.25 gives
// 0.3.
QColor mix(const QColor& a, const QColor& b, double t) {
    auto lerp = [t](float x, float y) {
        return x + (y - x) * static_cast<float>(t);
    };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                            lerp(a.blueF(), b.blueF()), lerp(a.alphaF(), b.alphaF()));
}

// Keypad Enter arrives with KeypadModifier set, so that bit is ignored; Enter with Shift, Ctrl or
// Alt does not submit.
bool isSubmitKey(const QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::NoModifier;
}

}  // namespace

TasksBottomSheetContainer::TasksBottomSheetContainer(QColor sheetColour, QList<QWidget*> children,
                                                     std::function<void()> submit, QWidget* parent)
    : QWidget(parent),
      _from(sheetColour),
      _target(sheetColour),
      _shown(sheetColour),
      _fade(new ScheduledAnimation(std::chrono::milliseconds(200), QEasingCurve::Linear, this)),
      _submit(std::move(submit)) {
    setObjectName(QStringLiteral("tasksBottomSheet"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setFocusPolicy(Qt::NoFocus);  // the fields inside take the focus
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setAttribute(Qt::WA_TranslucentBackground);
    _scroll->viewport()->setAutoFillBackground(false);
    _content = new QWidget;
    _content->setAutoFillBackground(false);
    _column = new QVBoxLayout(_content);
    _column->setSpacing(0);
    _column->addWidget(new DragHandle);
    // Null entries are skipped. The others become children of the content widget, which then owns
    // them.
    for (QWidget* child : children) {
        if (child)
            _column->addWidget(child);
    }
    _column->addStretch(1);
    // QScrollArea::setWidget() switches autoFillBackground on for its widget, so the call that
    // turns it off has to come after this one.
    _scroll->setWidget(_content);
    _content->setAutoFillBackground(false);  // the sheet paints its own surface
    outer->addWidget(_scroll);
    applyMargins();

    connect(_fade, &ScheduledAnimation::valueChanged, this, [this](double t) {
        _shown = mix(_from, _target, t);
        update();
    });
    if (QInputMethod* im = QGuiApplication::inputMethod()) {
        connect(im, &QInputMethod::keyboardRectangleChanged, this,
                [this] { setKeyboardInset(keyboardInset()); });
    }
    _inset = keyboardInset();
    applyMargins();
    qApp->installEventFilter(this);
}

TasksBottomSheetContainer::~TasksBottomSheetContainer() {
    qApp->removeEventFilter(this);
}

// The fade starts from the colour on screen, not from the old target, so a change in mid-fade does
// not jump. The test against _target keeps a repeated call from restarting a running fade.
void TasksBottomSheetContainer::setSheetColour(const QColor& colour) {
    if (colour == _target)
        return;
    _from = _shown;
    _target = colour;
    _fade->setValue(0);
    _fade->forward();
}

int TasksBottomSheetContainer::bottomSpace() const {
    return _inset + kBottomSpace;
}

// A negative inset counts as 0: 300 gives a bottom margin of 320, and -5 gives 20.
void TasksBottomSheetContainer::setKeyboardInset(int inset) {
    _inset = std::max(0, inset);
    applyMargins();
}

void TasksBottomSheetContainer::applyMargins() {
    _column->setContentsMargins(kSideSpace, kTopSpace, kSideSpace, bottomSpace());
}

QSize TasksBottomSheetContainer::sizeHint() const {
    return _content->sizeHint();
}

void TasksBottomSheetContainer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath shape;
    // Rounded top corners, square bottom ones.
    shape.addRoundedRect(r.adjusted(0, 0, 0, kCornerRadius), kCornerRadius, kCornerRadius);
    // The path reaches 24 below the widget, which puts its lower curves outside; the clip cuts
    // them off there.
    p.setClipRect(r);
    p.fillPath(shape, _shown);
}

// On qApp the filter sees a key before the focused field does. Events pass on untouched unless a
// submit callback is set, the sheet is visible and the receiver is the sheet or a widget inside
// it.
bool TasksBottomSheetContainer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, event);
    if (!_submit || !isVisible())
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isSubmitKey(key))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claim the key so no shortcut of the page takes it; the press follows.
        event->accept();
        return true;
    }
    auto submit = _submit;  // the callback may replace or destroy the sheet
    submit();
    return true;
}

}  // namespace brevola
