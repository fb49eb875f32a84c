/*
 * Builds a sheet with a title row, a subtitle and a scrolling column of option tiles, and paints
 * its rounded background and handle. The caller supplies texts and options, and calls setOptions
 * again when the selection changes, since a tap only runs the option's callback and does not move
 * the mark. Theme changes restyle the frame through the bound function, while the tiles are
 * replaced as a whole by setOptions.
 */
#include "views/customization/choice_sheet.h"

#include "views/common/view_icons.h"
#include "views/quick_add/option_tile.h"
#include "widgets/themed.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace brevola {
namespace {

// A scroll area that asks for the whole height of its rows, so the sheet takes the height
// of its content and only scrolls when the surface gives it less.
class ShrinkingScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // With three rows of 48 px and no frame this asks for 144 px. The zero minimum below lets the
    // layout go under that height, and the rows then scroll.
    QSize sizeHint() const override {
        const QSize inner = widget() ? widget()->sizeHint() : QSize();
        return {inner.width(), inner.height() + 2 * frameWidth()};
    }
    QSize minimumSizeHint() const override { return {0, 0}; }
};

void colourLabel(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

}  // namespace

ChoiceSheet::ChoiceSheet(QString iconName, QWidget* parent)
    : QWidget(parent),
      _icon(new QLabel(glyph(iconName), this)),
      _title(new QLabel(this)),
      _subtitle(new QLabel(this)),
      _scroll(new ShrinkingScrollArea(this)),
      _list(new QWidget) {
    auto* column = new QVBoxLayout(this);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(_icon);
    titleRow->addWidget(_title, 1);
    column->addLayout(titleRow);
    column->addWidget(_subtitle);
    _title->setTextFormat(Qt::PlainText);
    _subtitle->setTextFormat(Qt::PlainText);
    _subtitle->setWordWrap(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setFocusPolicy(Qt::NoFocus);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _rows = new QVBoxLayout(_list);
    _rows->setContentsMargins(0, 0, 0, 0);
    _rows->setSpacing(0);
    _scroll->setWidget(_list);
    column->addWidget(_scroll, 1);
    bindTheme(this, [this, column, titleRow](const ThemeTokens& t) {
        // Room for the handle at the top.
        column->setContentsMargins(t.space.l, t.space.xl, t.space.l, t.space.l);
        column->setSpacing(t.space.xs);
        titleRow->setSpacing(t.space.s);
        _icon->setFont(t.iconFont(t.icon.medium));
        _title->setFont(t.text(16, 700));
        _subtitle->setFont(t.text(12, 400));
        colourLabel(_icon, t.primary);
        colourLabel(_title, t.primary);
        colourLabel(_subtitle, t.primaryAt(0.65));
        // QScrollArea::setWidget turns on background filling for the list, so the list and the
        // viewport both need the sheet's colour; otherwise they would cover the painted background
        // with their own.
        QPalette p = _list->palette();
        p.setColor(QPalette::Window, t.background);
        _list->setPalette(p);
        _scroll->viewport()->setPalette(p);
        updateGeometry();
        update();
    });
}

void ChoiceSheet::setTexts(const QString& title, const QString& subtitle) {
    _title->setText(title);
    _title->setAccessibleName(title);
    _subtitle->setText(subtitle);
    _subtitle->setAccessibleName(subtitle);
    setAccessibleName(title);
}

// The focused place is noted before the old tiles go, because hiding a tile takes its focus away.
void ChoiceSheet::setOptions(const QList<Option>& options) {
    int focused = -1;
    for (int i = 0; i < _tiles.size(); ++i) {
        if (_tiles.at(i)->hasFocus())
            focused = i;
    }
    for (OptionTile* tile : std::as_const(_tiles)) {
        _rows->removeWidget(tile);
        tile->hide();
        // Deletion waits for the event loop: a tap can lead back here through onTap while the
        // tapped tile is still emitting clicked.
        tile->deleteLater();
    }
    _tiles.clear();
    for (const Option& o : options) {
        auto* tile = new OptionTile(o.icon, o.label, o.selected, _list);
        connect(tile, &QAbstractButton::clicked, this, [tile, onTap = o.onTap] {
            tile->setChecked(tile->selected());  // the mark follows the notifier, not the click
            if (onTap)
                onTap();
        });
        _rows->addWidget(tile);
        _tiles << tile;
    }
    // The place is clamped to the new rows: with focus on index 4 and three new rows, index 2 gets
    // it.
    if (focused >= 0 && !_tiles.isEmpty())
        _tiles.at(std::min<int>(focused, static_cast<int>(_tiles.size()) - 1))->setFocus();
    // The list takes its new height first, then the sheet announces that its own size hint has
    // changed.
    _list->adjustSize();
    updateGeometry();
}

// The background is drawn 20 px taller than the widget, so the lower rounded corners fall outside
// and are clipped. The handle is 40 px wide and centred: in a sheet of 400 px it starts at 180.
void ChoiceSheet::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.background);
    // Top corners rounded by 20, the bottom ones square.
    p.drawRoundedRect(rect().adjusted(0, 0, 0, 20), 20, 20);
    p.setBrush(t.primaryAt(0.4));
    p.drawRoundedRect(QRect(width() / 2 - 20, t.space.s, 40, 4), 2, 2);
}

}  // namespace brevola
