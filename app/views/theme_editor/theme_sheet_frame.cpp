/*
 * Lays out, sizes and paints a bottom sheet without a layout of its own. The height it asks for
 * comes from the content column plus the handle strip, held between two fractions of the available
 * room. Changes inside the content, including a new bottom margin when the keyboard moves, arrive
 * as layout requests and make the frame ask its parent for a new size. The scroll area is then
 * placed by hand on resize.
 */
#include "views/theme_editor/theme_sheet_frame.h"

#include "shell/navigator.h"
#include "widgets/keyboard_inset_padding.h"
#include "widgets/themed.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brevola {
namespace {

// Space above the handle, the handle and space below it, 24 in all. paintEvent draws the handle at
// 8 with height 4, so keep them in step.
constexpr int kHandleBlock = 8 + 4 + 12;

}  // namespace

ThemeSheetFrame::ThemeSheetFrame(Options options, QWidget* parent)
    : QWidget(parent),
      _options(options),
      _scroll(new QScrollArea(this)),
      _content(new QWidget),
      _column(new QVBoxLayout(_content)) {
    setAttribute(Qt::WA_TranslucentBackground);
    // No layout of its own: a layout would answer the height for a width in place of
    // heightForWidth below (the scroll area has none to give).
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setFocusPolicy(Qt::NoFocus);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setAttribute(Qt::WA_TranslucentBackground);
    _scroll->viewport()->setAutoFillBackground(false);
    _column->setSpacing(0);
    _scroll->setWidget(_content);
    _content->setAutoFillBackground(false);  // after setWidget, which turns it on
    // A change inside changes the height this frame asks for.
    _content->installEventFilter(this);
    applyInset();
    if (QInputMethod* im = QGuiApplication::inputMethod())
        connect(im, &QInputMethod::keyboardRectangleChanged, this, [this] { applyInset(); });
    bindTheme(this, [this](const ThemeTokens&) { update(); });
}

void ThemeSheetFrame::applyInset() {
    // A keyboard 300 high with a gap of 16 gives a bottom margin of 316.
    _column->setContentsMargins(20, 0, 20, keyboardInset() + _options.keyboardGap);
}

int ThemeSheetFrame::roomHeight() const {
    if (const Navigator* nav = Navigator::of(this))
        return nav->height();
    return parentWidget() ? parentWidget()->height() : 800;
}

int ThemeSheetFrame::heightForWidth(int width) const {
    const int wanted =
        kHandleBlock + (_column->hasHeightForWidth() ? _column->totalHeightForWidth(width)
                                                     : _content->sizeHint().height());
    const int room = roomHeight();
    const int low = int(room * _options.minHeightFraction);
    // Never below low, because std::clamp requires ordered bounds. With a room of 1000 and
    // fractions 0.7 and 0.9, a wanted 500 becomes 700 and 1200 becomes 900.
    const int high = std::max(low, int(room * _options.maxHeightFraction));
    return std::clamp(wanted, low, high);
}

bool ThemeSheetFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _content && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::eventFilter(watched, event);
}

void ThemeSheetFrame::resizeEvent(QResizeEvent*) {
    // A frame lower than the handle strip gives the scroll area height 0, not a negative one.
    _scroll->setGeometry(0, kHandleBlock, width(), std::max(0, height() - kHandleBlock));
}

QSize ThemeSheetFrame::sizeHint() const {
    const int w = std::max(_content->sizeHint().width(), 320);
    return {w, heightForWidth(w)};
}

void ThemeSheetFrame::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath shape;
    // Reaches one radius below the frame so that the clip cuts off the lower curves. At height 400
    // the shape ends at 420, leaving the bottom edge square.
    shape.addRoundedRect(r.adjusted(0, 0, 0, kCornerRadius), kCornerRadius, kCornerRadius);
    p.setClipRect(r);
    p.fillPath(shape, t.background);
    p.setPen(Qt::NoPen);
    p.setBrush(t.primaryAt(0.3));
    p.drawRoundedRect(QRectF((width() - 36) / 2.0, 8, 36, 4), 2, 2);
}

}  // namespace brevola
