/*
 * Draws the list card in two forms that have to look alike: paintCollapsedListCard paints a closed
 * card straight into a row's rectangle, and ListCardExpansion is the open card as a widget with
 * the caller's body under its header. Both read a ListCardContent and share fonts, insets and
 * paintCard, so a change to one of these affects both. The listCard functions hold the geometry of
 * the closed card, which painting and link hit-testing must agree on. In the widget, setContent
 * stores the content and restyle() rebuilds the header from it, while setArrowTurn redraws the
 * arrow alone.
 */
#include "views/lists/list_card_expansion.h"

#include "themes/themes.h"
#include "views/common/view_icons.h"
#include "views/lists/hand_drawn_checkbox.h"
#include "views/lists/list_item_text.h"
#include "widgets/parsed_text.h"
#include "widgets/theme_binding.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace brevola {
namespace {

// Measuring and drawing both take the title's font from here, so the extra 2 pixels after each
// letter are part of the measured width too.
QFont titleFont(const ThemeTokens& t) {
    QFont f = t.text(13.5, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    return f;
}
QFont counterFont(const ThemeTokens& t) {
    QFont f = t.text(10.5, QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    return f;
}
QFont paperFont(const ThemeTokens& t) {
    QFont f = t.text(12.5);
    f.setItalic(true);
    return f;
}
QFont moreFont(const ThemeTokens& t) {
    QFont f = t.text(11.5, QFont::DemiBold);
    f.setItalic(true);
    return f;
}

// The inset from the card's edge to its content at the left, right and bottom; the top uses 6
// instead.
constexpr int kInner = 14;

// Nothing is taken off at the bottom, as the next row's top padding makes the gap between cards. A
// row of 400 by 200 at (0, 0) gives a card of 360 by 180 at (20, 20).
QRect cardRectIn(const QRect& row) {
    return row.adjusted(listCard::kOuterPadding, listCard::kOuterPadding, -listCard::kOuterPadding,
                        0);
}

void paintCard(QPainter& p, const QRect& card, const ListCardContent& c) {
    QColor fill = c.cardColour;
    // The opacity replaces any alpha cardColour had. The clamp keeps it in the range setAlphaF
    // accepts.
    fill.setAlphaF(std::clamp(c.opacity, 0.0, 1.0));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(card, listCard::kRadius, listCard::kRadius);
}

// For a row 400 wide at (0, 0) the card starts at (20, 20), so the header starts at (34, 26) and
// is 360 - 28 = 332 wide.
QRect headerIn(const QRect& rowRect) {
    const QRect inner = cardRectIn(rowRect).adjusted(kInner, 6, -kInner, -kInner);
    return {inner.left(), inner.top(), inner.width(), listCard::headerHeight()};
}

// As tall as the header, so that centring the glyph in it also centres it on the title's line.
QRect arrowIn(const QRect& header) {
    const ThemeTokens& t = Themes::tokens();
    return {header.right() - t.icon.standard, header.top(), t.icon.standard, header.height()};
}

// Returns a null rectangle without items, which callers must test for. Otherwise the counter ends
// 6 before the arrow: with the arrow at 341 and a text 40 wide it starts at 341 - 6 - 40 = 295.
QRect counterIn(const QRect& header, const ListCardContent& c) {
    const QString counter = listCard::counter(c);
    if (counter.isEmpty())
        return {};
    const int w = QFontMetrics(counterFont(Themes::tokens())).horizontalAdvance(counter);
    return {arrowIn(header).left() - 6 - w, header.top(), w, header.height()};
}

// The arrow and the counter at the right of the header.
void paintHeaderEnd(QPainter& p, const QRect& header, const ListCardContent& c, bool expanded) {
    const ThemeTokens& t = Themes::tokens();
    p.setFont(t.iconFont(t.icon.standard));
    p.setPen(c.textColour);
    p.drawText(arrowIn(header), Qt::AlignCenter, glyph(expanded ? u"expand_less" : u"expand_more"));
    if (const QRect counter = counterIn(header, c); !counter.isNull()) {
        p.setFont(counterFont(t));
        p.setPen(ThemeTokens::withAlpha(c.textColour, 0.6));
        p.drawText(counter, Qt::AlignVCenter, listCard::counter(c));
    }
}

// Shared by the painting and by titleLinkAt, so both break and place the title's text alike.
LinkTextLayout titleLayout(const ListCardContent& c, const QRect& title) {
    return LinkTextLayout(c.title, titleFont(Themes::tokens()), false, 0, title.width());
}

}  // namespace

namespace listCard {

// Two done out of five give "2 / 5". The empty result for a total below 1 tells counterIn() and
// restyle() to show no counter.
QString counter(const ListCardContent& c) {
    if (c.total < 1)
        return {};
    return QString::number(c.doneCount) + QStringLiteral(" / ") + QString::number(c.total);
}

QString moreText(const ListCardContent& c) {
    // With 7 items and 3 in the preview this is 4, shown as "+4"; with 3 items it is 0 and the
    // text is a space.
    const int rest = c.total - static_cast<int>(c.preview.size());
    return rest > 0 ? QStringLiteral("+") + QString::number(rest) : QStringLiteral(" ");
}

int headerHeight() {
    const ThemeTokens& t = Themes::tokens();
    // The taller of the tap target and the text wins: a text height of 22 asks for 34, so a
    // minimum of 48 decides.
    return std::max(t.tap.minimum, QFontMetrics(titleFont(t)).height() + 12);
}

int paperRowHeight() {
    return QFontMetrics(paperFont(Themes::tokens())).height() + 10;
}

// Adds up what paintCollapsedListCard draws from top to bottom, so the two must change together.
// Three paper rows count even when the preview is shorter, which makes closed cards equally high.
// A header of 48, paper rows of 26 and a last line of 20 give 20 + 6 + 48 + 78 + 20 + 14 = 186.
int collapsedHeight() {
    const int more = QFontMetrics(moreFont(Themes::tokens())).height() + 4;
    return kOuterPadding + 6 + headerHeight() + 3 * paperRowHeight() + more + kInner;
}

QRect titleRectIn(const QRect& rowRect, const ListCardContent& c) {
    const QRect header = headerIn(rowRect);
    const QRect counter = counterIn(header, c);
    // The title takes what the arrow and counter leave. From 34, with the arrow at 341, it is 341
    // - 6 - 34 = 301 wide; with a counter starting at 295 it is 295 - 8 - 34 = 253.
    const int right = (counter.isNull() ? arrowIn(header).left() - 6 : counter.left() - 8);
    return {header.left(), header.top(), right - header.left(), header.height()};
}

std::optional<TextLink> titleLinkAt(const QRect& rowRect, const ListCardContent& c, QPoint pos) {
    const QRect title = titleRectIn(rowRect, c);
    if (!title.contains(pos))
        return std::nullopt;
    const LinkTextLayout layout = titleLayout(c, title);
    // The same vertical centring as in paintCollapsedListCard; if they differed, taps would miss
    // the drawn links. A title area at 26, 48 high, with a layout of 20 starts the text at 40, so
    // a tap at y 45 is looked up at 5.
    const int top = title.top() + (title.height() - layout.height()) / 2;
    const std::optional<int> link = layout.linkAt(pos - QPoint(title.left(), top));
    return link ? std::optional<TextLink>(layout.links()[*link]) : std::nullopt;
}

}  // namespace listCard

void paintCollapsedListCard(QPainter& p, const QRect& rowRect, const ListCardContent& c,
                            bool focused) {
    const ThemeTokens& t = Themes::tokens();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRectIn(rowRect);
    paintCard(p, card, c);
    if (focused) {
        p.setPen(QPen(c.textColour, 2));
        p.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its path, so the inset of 1 keeps the ring inside the
        // card.
        p.drawRoundedRect(card.adjusted(1, 1, -1, -1), listCard::kRadius, listCard::kRadius);
    }
    const QRect inner = card.adjusted(kInner, 6, -kInner, -kInner);
    const QRect header = headerIn(rowRect);
    paintHeaderEnd(p, header, c, false);
    // The title, its links underlined (a tap on one opens it, see titleLinkAt).
    p.setPen(c.textColour);
    const QRect titleRect = listCard::titleRectIn(rowRect, c);
    const LinkTextLayout title = titleLayout(c, titleRect);
    // The clip keeps a long title out of the counter and arrow. It has its own save and restore so
    // that the rows below are drawn unclipped.
    p.save();
    p.setClipRect(titleRect);
    title.draw(
        &p, QPointF(titleRect.left(), titleRect.top() + (titleRect.height() - title.height()) / 2));
    p.restore();
    // QRect::bottom() is the last pixel inside, so the rows start one further down: a header at
    // 26, 48 high, has its bottom at 73 and y becomes 74.
    int y = header.bottom() + 1;
    const int rowH = listCard::paperRowHeight();
    const QFont paper = paperFont(t);
    for (int i = 0; i < 3; ++i) {
        const QRect row(inner.left(), y, inner.width(), rowH);
        // Guards the index into the preview: a missing item still gets an empty box and a ruled
        // line. Entries past the third are not drawn.
        const bool has = i < c.preview.size();
        const bool done = has && c.preview[i].first;
        paintHandBoxGlyph(p, QPointF(row.left() + 7, row.center().y() + 0.5), 14, done, 0,
                          c.textColour);
        QFont f = paper;
        f.setStrikeOut(done);
        p.setFont(f);
        p.setPen(ThemeTokens::withAlpha(c.textColour, done ? 0.5 : 0.92));
        const QRect text = row.adjusted(24, 0, 0, 0);
        const QString shown = has ? c.preview[i].second : QStringLiteral(" ");
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(f).elidedText(shown, Qt::ElideRight, text.width()));
        p.setPen(QPen(ThemeTokens::withAlpha(c.textColour, 0.42), 1));
        p.drawLine(text.left(), row.bottom(), row.right(), row.bottom());
        y += rowH;
    }
    p.setFont(moreFont(t));
    p.setPen(ThemeTokens::withAlpha(c.textColour, 0.6));
    p.drawText(QRect(inner.left(), y + 2, inner.width(), inner.bottom() - y),
               Qt::AlignRight | Qt::AlignTop, listCard::moreText(c));
    p.restore();
}

// children must not be null. Setting its parent makes the card its owner, so Qt deletes it along
// with the card.
ListCardExpansion::ListCardExpansion(ListCardContent content, QWidget* children,
                                     std::function<void()> onCollapse, QWidget* parent)
    : QWidget(parent),
      _content(std::move(content)),
      _children(children),
      _onCollapse(std::move(onCollapse)),
      _header(new QToolButton(this)),
      _titleSlot(new QWidget(this)),
      _counter(new QLabel(this)) {
    setObjectName(QStringLiteral("listCard"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    // The same insets as cardRectIn and headerIn use, so the header keeps its place when a closed
    // card is swapped for this widget.
    column->setContentsMargins(listCard::kOuterPadding + kInner, listCard::kOuterPadding + 6,
                               listCard::kOuterPadding + kInner, kInner);
    column->setSpacing(4);
    // While the card grows or shrinks its row is shorter than its content: the layout keeps
    // the content's sizes, anchored at the top, and the card clips what is below.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    // The slot holds the title's place in the header while restyle() replaces the label inside it.
    new QHBoxLayout(_titleSlot);
    _titleSlot->layout()->setContentsMargins(0, 0, 0, 0);
    header->addWidget(_titleSlot, 1);
    header->addWidget(_counter);
    header->addWidget(_header);
    column->addLayout(header);
    _children->setParent(this);
    column->addWidget(_children);
    _header->setAutoRaise(true);
    _header->setFocusPolicy(Qt::StrongFocus);
    connect(_header, &QToolButton::clicked, this, [this] {
        if (_onCollapse)
            _onCollapse();
    });
    bindTheme(this, [this](const ThemeTokens&) { restyle(); });
}

void ListCardExpansion::setContent(ListCardContent content) {
    // The preview is left out of the comparison because an open card does not draw it. The content
    // is stored all the same, so content() stays current, but the title label is not rebuilt.
    if (content.title == _content.title && content.doneCount == _content.doneCount &&
        content.total == _content.total && content.opacity == _content.opacity &&
        content.cardColour == _content.cardColour && content.textColour == _content.textColour) {
        _content = std::move(content);
        return;
    }
    _content = std::move(content);
    restyle();
}

void ListCardExpansion::restyle() {
    const ThemeTokens& t = Themes::tokens();
    // The label gets its font and colours when it is built, so a new look needs a new one. The
    // pointer is null the first time, which delete allows; later, Qt drops the deleted widget from
    // the layout.
    delete _title;
    _title = new ParsedText(_content.title, ParsedTextStyle{titleFont(t), _content.textColour},
                            listLinkEntries(titleFont(t), _content.textColour), Qt::ElideRight,
                            _titleSlot);
    _title->label()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _titleSlot->layout()->addWidget(_title);
    _titleSlot->setMinimumHeight(std::max(t.tap.minimum, listCard::headerHeight()));
    // The header's button: the counter beside the arrow; it collapses the card.
    const QString counter = listCard::counter(_content);
    _counter->setText(counter);
    _counter->setVisible(!counter.isEmpty());
    _counter->setFont(counterFont(t));
    _counter->setStyleSheet(QStringLiteral("color:%1;background:transparent;")
                                .arg(cssColour(ThemeTokens::withAlpha(_content.textColour, 0.6))));
    _header->setFixedSize(t.tap.minimum, std::max(t.tap.minimum, listCard::headerHeight()));
    drawArrow();
    _header->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;color:"
                                          "rgba(%1,%2,%3,%4);border-radius:8px;}"
                                          "QToolButton:focus{border:2px solid rgba(%1,%2,%3,1);}")
                               .arg(_content.textColour.red())
                               .arg(_content.textColour.green())
                               .arg(_content.textColour.blue())
                               .arg(0.8));
    _header->setAccessibleName(_content.title);
    _header->setAccessibleDescription(QStringLiteral("Collapses the list card"));
    _header->setToolTip(_content.title);
    update();
}

void ListCardExpansion::mousePressEvent(QMouseEvent* event) {
    // An ignored press travels on to the parent widget. Presses that a child such as the arrow
    // button accepts do not get here.
    event->ignore();
}

void ListCardExpansion::setArrowTurn(double turn) {
    // An exact comparison is enough, since a tiny difference costs no more than one redraw.
    if (turn == _arrowTurn)
        return;
    _arrowTurn = turn;
    drawArrow();
}

void ListCardExpansion::drawArrow() {
    // The closed card's downward arrow, turned: up when open.
    const ThemeTokens& t = Themes::tokens();
    const int side = t.icon.standard;
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels for a sharp arrow: a side of 24 at a ratio of 2 gives 48 by 48. Once
    // the ratio is set, the painter works in logical units again. A new pixmap has undefined
    // content, hence the transparent fill.
    QPixmap picture(QSize(side, side) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        // The braces end the painter before the pixmap is made into an icon.
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // With the origin at the centre the glyph turns on the spot. A turn of 0.5 gives 90
        // degrees, and 1 gives 180, which points the arrow up.
        p.translate(side / 2.0, side / 2.0);
        p.rotate(180.0 * _arrowTurn);
        p.setFont(t.iconFont(side));
        p.setPen(ThemeTokens::withAlpha(_content.textColour, 0.8));
        p.drawText(QRectF(-side / 2.0, -side / 2.0, side, side), Qt::AlignCenter,
                   glyph(u"expand_more"));
    }
    _header->setIcon(QIcon(picture));
    _header->setIconSize(QSize(side, side));
}

bool ListCardExpansion::collapsesAt(QPoint pos) const {
    // Only the height matters, so the outer padding above and beside the header counts too. With
    // the body at 78, y 77 collapses the card and y 78 does not.
    return pos.y() < _children->geometry().top();
}

void ListCardExpansion::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape is left to the parent widget; the other keys are accepted at the end and stop
        // here.
        event->ignore();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        // The cast gives null when something other than a button has the focus, and then nothing
        // is clicked.
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget()))
            button->click();
    }
    event->accept();
}

void ListCardExpansion::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Draws the background only; the header and body are child widgets, painted on top. rect() is
    // taken as the row's rectangle, so the widget has to cover the whole row, outer padding
    // included.
    paintCard(p, cardRectIn(rect()), _content);
}

}  // namespace brevola
