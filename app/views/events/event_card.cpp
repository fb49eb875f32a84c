/*
 * Shows one event as an icon with a title, an optional subtitle and an optional delete button.
 * applyTheme sets fonts and sizes and then calls elide, which shortens both texts to the label
 * width; resizeEvent repeats that step. The labels may hold shortened text, so the full strings
 * are always taken from _options. Mouse and keyboard input ends in the onOpen and onDelete
 * handlers, either of which may be empty.
 */
#include "views/events/event_card.h"

#include "generated/current_texts.h"
#include "themes/themes.h"
#include "views/events/event_icons.h"
#include "widgets/theme_binding.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace brevola {

EventCard::EventCard(Options options, QWidget* parent)
    : QFrame(parent),
      _options(std::move(options)),
      _icon(new QLabel(this)),
      _title(new QLabel(this)),
      _subtitle(new QLabel(this)) {
    setObjectName(QStringLiteral("eventCard"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    _icon->setAlignment(Qt::AlignCenter);
    _icon->setText(typeGlyph(_options.event.eventType));
    for (QLabel* label : {_title, _subtitle}) {
        // Titles are shown literally, even when they contain something that looks like markup.
        label->setTextFormat(Qt::PlainText);
        // With the width hint ignored, a long title cannot widen the card, and the layout alone
        // decides the width elide works with.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(label);
    }
    _subtitle->setVisible(!_options.subtitle.isEmpty());
    row->addWidget(_icon);
    row->addLayout(texts, 1);
    // The button is made only when there is a handler, so its slot can call onDelete unchecked.
    if (_options.onDelete) {
        _delete = new QToolButton(this);
        _delete->setObjectName(QStringLiteral("deleteEvent"));
        _delete->setText(glyph(u"delete"));
        _delete->setAutoRaise(true);
        _delete->setFocusPolicy(Qt::StrongFocus);
        _delete->setAccessibleName(currentTexts().delete_());
        _delete->setToolTip(_delete->accessibleName());
        connect(_delete, &QToolButton::clicked, this, [this] { _options.onDelete(); });
        row->addWidget(_delete);
    }
    // The name carries the full text even where the labels are cut: "Lunch" with the subtitle
    // "12:00" gives "Lunch, 12:00".
    const QString name = _options.subtitle.isEmpty()
                             ? _options.event.title
                             : _options.event.title + QStringLiteral(", ") + _options.subtitle;
    setAccessibleName(name);
    setToolTip(name);
    bindTheme(this, [this](const ThemeTokens&) { applyTheme(); });
}

void EventCard::applyTheme() {
    const ThemeTokens& t = Themes::tokens();
    const QColor ink = _options.colour;
    const int box = _options.compact ? t.icon.small + t.space.xs : 36;
    // The cast holds as long as the constructor installs a QHBoxLayout as the card's layout.
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->setContentsMargins(t.space.s, t.space.xs, t.space.xs, t.space.xs);
    row->setSpacing(t.space.s);
    _icon->setFixedSize(box, box);
    _icon->setFont(t.iconFont(_options.compact ? 14 : t.icon.small));
    _icon->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:%3px;")
                             .arg(cssColour(ink), cssColour(ThemeTokens::withAlpha(ink, 0.12)))
                             .arg(t.radius.small));
    _title->setFont(_options.compact ? t.text(12, QFont::DemiBold) : t.font(TextRole::titleSmall));
    _subtitle->setFont(t.text(_options.compact ? 10 : 12));
    for (QLabel* label : {_title, _subtitle}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, label == _title ? ink : ThemeTokens::withAlpha(ink, 0.75));
        label->setPalette(p);
    }
    if (_delete) {
        _delete->setFont(t.iconFont(t.icon.small));
        _delete->setFixedSize(t.tap.minimum, t.tap.minimum);
        // A radius of half the fixed size makes the button round: 24 for a size of 48.
        _delete->setStyleSheet(QStringLiteral("QToolButton{color:%1;border:none;background:none;"
                                              "border-radius:%2px;}"
                                              "QToolButton:focus{border:2px solid %1;}")
                                   .arg(cssColour(ink))
                                   .arg(t.tap.minimum / 2));
    }
    // Comes after the fonts are set, since elide measures the text with them.
    elide();
    // The card's background is painted by hand in theme values, so it needs its own repaint.
    update();
}

void EventCard::elide() {
    const int width = std::max(0, _title->width());
    // Starts from the full title each time, so a card that grows wider shows the hidden part
    // again.
    _title->setText(
        QFontMetrics(_title->font()).elidedText(_options.event.title, Qt::ElideRight, width));
    _subtitle->setText(
        QFontMetrics(_subtitle->font()).elidedText(_options.subtitle, Qt::ElideRight, width));
}

void EventCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    elide();
}

void EventCard::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(hasFocus() ? QPen(_options.colour, 2) : Qt::NoPen);
    p.setBrush(ThemeTokens::withAlpha(_options.colour, 0.08));
    // The focus ring is 2 wide and centred on the outline, so an inset of 1 keeps it inside the
    // widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), t.radius.medium, t.radius.medium);
}

void EventCard::mouseReleaseEvent(QMouseEvent* event) {
    // Opening happens on release and only inside the card, so dragging off before letting go
    // cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        _options.onOpen) {
        _options.onOpen();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void EventCard::keyPressEvent(QKeyEvent* event) {
    // Without an open handler these keys go on to the base class, as does Delete without a delete
    // handler.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
         event->key() == Qt::Key_Space) &&
        _options.onOpen) {
        _options.onOpen();
        return;
    }
    if (event->key() == Qt::Key_Delete && _options.onDelete) {
        _options.onDelete();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace brevola
