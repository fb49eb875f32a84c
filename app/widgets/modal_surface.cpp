/*
 * Lays a route's content over a scrim, as a centred dialog or a sheet along the bottom, and keeps
 * Tab within it. Resizes of the surface and layout requests from the content lead to place();
 * scrim presses and Escape lead to dismiss(), which only calls the owner's callback, so closing is
 * up to the owner. The content is held by a QPointer, and the methods that use it check for its
 * deletion.
 */
#include "widgets/modal_surface.h"

#include "themes/themes.h"
#include "widgets/theme_binding.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace brevola {
namespace {

constexpr int kDialogMaxWidth = 400;
constexpr int kDialogSideMargin = 40;
constexpr int kSheetMaxWidth = 640;

// The height the content asks for at a width (never below its minimum).
int heightAt(const QWidget* content, int width) {
    const int asked = content->hasHeightForWidth() ? content->heightForWidth(width)
                                                   : content->sizeHint().height();
    return std::max({asked, content->minimumSizeHint().height(), content->minimumHeight()});
}

}  // namespace

// The widget focused at this moment is the one that gets the focus back in the destructor, so
// build the surface before moving the focus.
ModalSurface::ModalSurface(QWidget* content, RouteKind kind, bool barrierDismissible,
                           QWidget* parent)
    : QWidget(parent),
      _content(content),
      _kind(kind),
      _barrierDismissible(barrierDismissible),
      _focusBefore(QApplication::focusWidget()) {
    setObjectName(kind == RouteKind::sheet ? QStringLiteral("sheetSurface")
                                           : QStringLiteral("dialogSurface"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(objectName());
    content->setParent(this);
    content->installEventFilter(this);  // the content's own size changes re-place it
    content->show();
    bindTheme(this, [this](const ThemeTokens&) { update(); });
}

ModalSurface::~ModalSurface() {
    // Nothing happens if that widget has been deleted meanwhile, which clears the QPointer, or
    // isn't visible.
    if (_focusBefore && _focusBefore->isVisible())
        _focusBefore->setFocus(Qt::OtherFocusReason);
}

void ModalSurface::dismiss() {
    if (_onDismiss)
        _onDismiss();
}

void ModalSurface::place() {
    if (!_content)
        return;
    if (_kind == RouteKind::dialog) {
        // A width of 1000 gives 920, cut to 400; 360 gives 280; 220 gives 140, raised to 200. At
        // 150 the lower bound is 150 itself, so the dialog is never wider than the surface.
        const int w =
            std::clamp(width() - 2 * kDialogSideMargin, std::min(200, width()), kDialogMaxWidth);
        const int h = heightAt(_content, w);
        // Content taller than the surface starts at the top and is cut to the surface's height,
        // not centred with its top out of sight.
        _content->setGeometry((width() - w) / 2, std::max(0, (height() - h) / 2), w,
                              std::min(h, height()));
    } else {
        const int w = std::min(width(), kSheetMaxWidth);
        // A sheet takes at most nine tenths of the height, 720 of 800, so some scrim stays visible
        // above it.
        const int h = std::min(heightAt(_content, w), height() * 9 / 10);
        _content->setGeometry((width() - w) / 2, height() - h, w, h);
    }
}

void ModalSurface::takeFocus() {
    const QList<QWidget*> chain = focusChain();
    // With no control to focus, the surface takes the focus itself, so that Escape still arrives
    // here.
    if (chain.isEmpty())
        setFocus(Qt::OtherFocusReason);
    else
        chain.first()->setFocus(Qt::TabFocusReason);
}

void ModalSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Themes::tokens().scrim);
}

void ModalSurface::mousePressEvent(QMouseEvent* event) {
    // Presses on the content's labels and blank parts bubble up here too; only the scrim
    // dismisses.
    if (_content && _content->geometry().contains(event->position().toPoint())) {
        event->accept();
        return;
    }
    if (_barrierDismissible)
        dismiss();
}

void ModalSurface::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ModalSurface::resizeEvent(QResizeEvent*) {
    place();
}

bool ModalSurface::eventFilter(QObject* watched, QEvent* event) {
    // Reacts to LayoutRequest and not to Resize, since place() resizes the content itself and
    // would otherwise set itself off again.
    if (watched == _content && event->type() == QEvent::LayoutRequest)
        place();
    return QWidget::eventFilter(watched, event);
}

QList<QWidget*> ModalSurface::focusChain() const {
    QList<QWidget*> chain;
    if (!_content)
        return chain;
    // The content's own tab order, from its first control.
    QWidget* w = _content->nextInFocusChain();
    // Qt's focus chain is a ring through the whole window, so the walk ends on returning to the
    // content and skips widgets outside it. The guard bounds the walk at 1000 steps.
    for (int guard = 0; w && w != _content && guard < 1000; ++guard, w = w->nextInFocusChain()) {
        if (_content->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            chain << w;
        }
    }
    return chain;
}

bool ModalSurface::focusNextPrevChild(bool next) {
    const QList<QWidget*> chain = focusChain();
    // Returning true even here keeps Qt from moving the focus to the page behind the scrim.
    if (chain.isEmpty()) {
        setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    qsizetype to = 0;
    // The focus isn't on a listed control, for instance when the surface holds it: Tab enters at
    // the first control, Shift+Tab at the last.
    if (at < 0)
        to = next ? 0 : chain.size() - 1;
    else
        to = (at + (next ? 1 : chain.size() - 1)) % chain.size();
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace brevola
