/*
 * Shows one centred line of text, in a label named after the page.
 */
#include "shell/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brevola {

PlaceholderPage::PlaceholderPage(const QString& name, const QString& text, QWidget* parent)
    : Page(parent) {
    setObjectName(name);
    // Installed on the page by its constructor, the layout also makes the page the label's parent.
    auto* layout = new QVBoxLayout(this);
    _label = new QLabel(text);
    _label->setObjectName(name + QStringLiteral("Text"));
    _label->setAlignment(Qt::AlignCenter);
    layout->addWidget(_label);
}

void PlaceholderPage::applyTheme(const ThemeTokens& tokens) {
    _label->setFont(tokens.font(TextRole::titleLarge));
}

}  // namespace brevola
