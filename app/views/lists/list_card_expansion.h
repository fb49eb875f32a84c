#pragma once
// The list card (`ListCardExpansion`): a paper-like rounded card in the primary colour at the
// card opacity. Its header holds the title (links in it open), the expand arrow and, with
// items, the counter "done / total". Collapsed, three ruled paper rows preview the first
// items and "+n" counts the rest; expanded, the host's body follows the header.
//
// The lists section paints collapsed cards in its delegate (`paintCollapsedListCard`); an
// expanded card is this widget, placed over its row. Presses on the card's own surface reach
// the list under it, so that a long press lifts an open card as it lifts a closed one.

#include "widgets/link_text_layout.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPainter;
class QToolButton;

namespace brevola {

class ParsedText;

struct ListCardContent {
    QColor cardColour;
    QColor textColour;
    double opacity = 1.0;
    QString title;
    int doneCount = 0;
    int total = 0;
    QList<QPair<bool, QString>> preview;  // the first three items (isdone, text)
};

namespace listCard {
inline constexpr int kOuterPadding = 20;  // left, top and right; none below
inline constexpr int kRadius = 12;
// "done / total", or empty without items.
QString counter(const ListCardContent& content);
// "+n" for the items past the preview, or a single space.
QString moreText(const ListCardContent& content);
int headerHeight();
int paperRowHeight();
int collapsedHeight();  // the whole row, outer padding included
// Where a collapsed card in `rowRect` draws its title, and the link of the title at `pos`.
QRect titleRectIn(const QRect& rowRect, const ListCardContent& content);
std::optional<TextLink> titleLinkAt(const QRect& rowRect, const ListCardContent& content,
                                    QPoint pos);
}  // namespace listCard

// A collapsed card in a row's rectangle (outer padding included).
void paintCollapsedListCard(QPainter& painter, const QRect& rowRect, const ListCardContent& content,
                            bool focused);

class ListCardExpansion : public QWidget {
    Q_OBJECT
public:
    // `children` is the expanded body; `onCollapse` is called when the header is tapped.
    ListCardExpansion(ListCardContent content, QWidget* children, std::function<void()> onCollapse,
                      QWidget* parent = nullptr);

    void setContent(ListCardContent content);
    const ListCardContent& content() const { return _content; }
    QWidget* body() const { return _children; }
    QToolButton* headerButton() const { return _header; }
    // A card shrinking shut is still shown for its 250 ms, but is closed already.
    void setClosing(bool closing) { _closing = closing; }
    bool closing() const { return _closing; }
    // The header's arrow turned by `turn` of a half turn (0: pointing down, 1: up).
    void setArrowTurn(double turn);
    // Whether a tap at `pos` (the card's coordinates) collapses it: above the body.
    bool collapsesAt(QPoint pos) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Presses go on to the list, which lifts the card on a long press and collapses it on a
    // tap above the body (collapsesAt).
    void mousePressEvent(QMouseEvent* event) override;
    // Keys stay on the card too; Enter presses the focused button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void restyle();
    void drawArrow();

    ListCardContent _content;
    QWidget* _children;
    std::function<void()> _onCollapse;
    QToolButton* _header;
    ParsedText* _title = nullptr;
    QWidget* _titleSlot;
    QLabel* _counter;
    double _arrowTurn = 1.0;
    bool _closing = false;
};

}  // namespace brevola
