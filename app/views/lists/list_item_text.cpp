/*
 * Builds the widget for an item's text, and the link styles that the painted rows use as well. The
 * content is created in rebuild, which runs from the theme binding and replaces the parsed text
 * with one in the current font and colour.
 */
#include "views/lists/list_item_text.h"

#include "generated/current_texts.h"
#include "themes/themes.h"
#include "widgets/link_actions.h"
#include "widgets/parsed_text.h"
#include "widgets/theme_binding.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>

namespace brevola {

QList<MatchText> listLinkEntries(const QFont& font, const QColor& colour) {
    QFont bold = font;
    bold.setBold(true);
    const ParsedTextStyle link{bold, colour, true};
    return LinkActions::entries(link, link, link);
}

ListItemText::ListItemText(QString text, bool struckThrough, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _struck(struckThrough) {
    // rebuild adds to this layout, so it has to exist before the theme binding.
    new QHBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    bindTheme(this, [this](const ThemeTokens&) { rebuild(); });
}

void ListItemText::rebuild() {
    const ThemeTokens& t = Themes::tokens();
    // A pointer taken earlier from parsed() is invalid after this; on the first run _parsed is
    // null and delete does nothing.
    delete _parsed;
    QFont font = t.text(13);
    font.setStrikeOut(_struck);
    _parsed = new ParsedText(_text, ParsedTextStyle{font, t.fontColor, false},
                             listLinkEntries(font, t.fontColor), Qt::ElideNone, this);
    layout()->addWidget(_parsed);
    setAccessibleName(_text);
}

void ListItemText::mousePressEvent(QMouseEvent* event) {
    QToolTip::showText(event->globalPosition().toPoint(), currentTexts().swipeToDelete(), this);
    QWidget::mousePressEvent(event);
}

}  // namespace brevola
