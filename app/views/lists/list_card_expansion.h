#pragma once
// The list card (`ListCardExpansion`): a paper-like rounded card in the primary colour at the
// card opacity. Its header holds the title (links in it open), the expand arrow and, with
// items, the counter "done / total". Collapsed, three ruled paper rows preview the first
// items and "+n" counts the rest; expanded, the host's body follows the header.
//
// The lists section paints collapsed cards in its delegate (`paintCollapsedListCard`); an
// expanded card is this widget, placed over its row.

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>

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

protected:
    void paintEvent(QPaintEvent* event) override;
    // Presses stay on the card (they do not reach the list under it); a tap above the body
    // collapses it, as the header's button does.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Keys stay on the card too; Enter presses the focused button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void restyle();

    ListCardContent _content;
    QWidget* _children;
    std::function<void()> _onCollapse;
    QToolButton* _header;
    ParsedText* _title = nullptr;
    QWidget* _titleSlot;
    QLabel* _counter;
};

}  // namespace brevola
