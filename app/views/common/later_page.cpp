/*
 * Lays out a page with a back button at the top and a centred title between two stretches. The
 * constructor builds the widgets and then calls retranslate() and applyTheme() once, and the same
 * two methods refresh words and look later.
 */
#include "views/common/later_page.h"

#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "views/common/view_icons.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace brevola {

LaterPage::LaterPage(QString objectName, std::function<QString()> title, QWidget* parent)
    : Page(parent),
      _titleText(std::move(title)),
      _back(new QToolButton(this)),
      _title(new QLabel(this)) {
    setObjectName(objectName);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->addWidget(_back);
    bar->addStretch();
    column->addLayout(bar);
    column->addStretch();
    column->addWidget(_title, 0, Qt::AlignHCenter);
    column->addStretch();
    _title->setAlignment(Qt::AlignCenter);
    _back->setText(glyph(u"arrow_back"));
    _back->setAutoRaise(true);
    // The navigator is looked up at the click, not at construction, when the page need not be on a
    // route yet.
    connect(_back, &QToolButton::clicked, this, [this] {
        if (Navigator* nav = navigator())
            nav->maybePop();
    });
    // Virtual calls in a constructor run this class's versions, even for a derived page.
    retranslate();
    applyTheme(Themes::tokens());
}

void LaterPage::setFooter(QWidget* footer) {
    // The cast relies on the constructor's QVBoxLayout. Added after the last stretch, the footer
    // sits at the bottom edge; a second call would put another below it.
    static_cast<QVBoxLayout*>(layout())->addWidget(footer);
    // A section reached from the bottom bar replaces the route: there is nothing to go back to.
    _back->setVisible(false);
}

void LaterPage::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    p.setColor(QPalette::WindowText, t.primary);
    p.setColor(QPalette::ButtonText, t.primary);
    setPalette(p);
    _back->setFont(t.iconFont(t.icon.standard));
    _back->setFixedSize(t.tap.button, t.tap.button);
    _title->setFont(t.font(TextRole::headlineSmall));
}

void LaterPage::retranslate() {
    // Asking the function again, not a stored string, gives the title in the current language.
    _title->setText(_titleText());
    _back->setAccessibleName(currentTexts().back());
    // The button shows only an icon glyph, so the words go to the tooltip and the accessible name.
    _back->setToolTip(_back->accessibleName());
}

}  // namespace brevola
