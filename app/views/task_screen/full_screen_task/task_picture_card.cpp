/*
 * Draws a task's picture as a rounded card and reports the user's wishes through two callbacks,
 * changing no task itself. The picture given to setPicture decides both the card's height and
 * which branch paintEvent takes, placeholder or cropped picture. Mouse and keyboard lead to the
 * same onOpen and onRemove, which are tested at the moment of use, so the owner may set them after
 * construction or leave them empty.
 */
#include "views/task_screen/full_screen_task/task_picture_card.h"

#include "generated/current_texts.h"
#include "views/common/view_icons.h"
#include "views/drawing_screen/tool_buttons.h"
#include "widgets/themed.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace brevola {

namespace {
constexpr int kPictureHeight = 220;
constexpr int kPlaceholderHeight = 120;
constexpr int kRadius = 14;
constexpr int kClose = 28;
}  // namespace

TaskPictureCard::TaskPictureCard(QWidget* parent)
    : QWidget(parent), _close(makeIconButton(this, u"close", currentTexts().delete_())) {
    setObjectName(QStringLiteral("taskPictureCard"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Picture"));
    setCursor(Qt::PointingHandCursor);
    _close->setFixedSize(kClose, kClose);
    // A white cross on black at half strength reads on any picture.
    _close->setStyleSheet(QStringLiteral("QToolButton{background:rgba(0,0,0,0.5);color:white;"
                                         "border-radius:%1px;}")
                              .arg(kClose / 2));
    _close->setFont(ThemeTokens{}.iconFont(18));
    connect(_close, &QToolButton::clicked, this, [this] {
        if (onRemove)
            onRemove();
    });
    setFixedHeight(kPlaceholderHeight);
}

void TaskPictureCard::setPicture(QImage picture) {
    _picture = std::move(picture);
    setFixedHeight(_picture.isNull() ? kPlaceholderHeight : kPictureHeight);
    update();
}

void TaskPictureCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The button keeps 8 pixels from the top and right edges: on a card 360 wide it sits at x =
    // 360 - 28 - 8 = 324.
    _close->move(width() - kClose - 8, 8);
}

void TaskPictureCard::paintEvent(QPaintEvent*) {
    const ThemeTokens t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The bottom inset is two pixels larger than the others, which leaves room for the shade drawn
    // two pixels lower.
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -4);
    QPainterPath clip;
    clip.addRoundedRect(box, kRadius, kRadius);
    // A soft shade under the card.
    p.fillPath(clip.translated(0, 2), t.shadow.isValid() ? faded(t.shadow, 0.25) : QColor());
    if (_picture.isNull()) {
        p.fillPath(clip, t.primaryAt(0.06));
        p.setPen(t.primary);
        p.setFont(t.iconFont(t.icon.large));
        // Icon and message use overlapping bands of two thirds each. With a height of 120 the box
        // is 114 high, so their centres lie at 40 and 78.
        p.drawText(box.adjusted(0, 0, 0, -box.height() / 3), Qt::AlignCenter,
                   glyph(u"broken_image"));
        p.setFont(t.text(13));
        p.drawText(box.adjusted(0, box.height() / 3, 0, 0), Qt::AlignCenter,
                   currentTexts().somethingWentWrong());
        return;
    }
    p.setClipPath(clip);
    // Cover: scaled to fill, cut at the sides or the top and bottom.
    const QSizeF scaled =
        QSizeF(_picture.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    // Centring the scaled picture splits the overhang evenly. A square picture in a box of 356 by
    // 214 becomes 356 by 356, and the clip cuts 71 pixels at the top and at the bottom.
    const QRectF target(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
    p.drawImage(target, _picture);
}

// The close button is a child widget that takes its own left clicks, so removing the picture does
// not also open it.
void TaskPictureCard::mouseReleaseEvent(QMouseEvent*) {
    if (onOpen)
        onOpen();
}

void TaskPictureCard::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onOpen) {
        onOpen();
        return;
    }
    if (event->key() == Qt::Key_Delete && onRemove) {
        onRemove();
        return;
    }
    // Other keys, and those whose callback is unset, go to the base class, which lets the parent
    // have them.
    QWidget::keyPressEvent(event);
}

}  // namespace brevola
