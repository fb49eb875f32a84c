#include "shell/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brevola {

PlaceholderPage::PlaceholderPage(const QString& name, const QString& text, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text);
    label->setObjectName(name + QStringLiteral("Text"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

}  // namespace brevola
