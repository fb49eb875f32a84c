/*
 * Builds the list of choices for the quick add bar and reports the chosen one by popping itself
 * from the navigator. The tile without a category comes first and carries an empty key, which the
 * waiting coroutine tells apart from a sheet closed without a choice. The tiles are built once
 * from the given list and do not follow later changes.
 */
#include "views/quick_add/quick_add_category_sheet.h"

#include "generated/current_texts.h"
#include "models/activity_icons.h"
#include "shell/navigator.h"
#include "views/common/view_icons.h"
#include "views/quick_add/option_tile.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

namespace brevola {

QuickAddCategorySheet::QuickAddCategorySheet(QList<CategoriesModel> categories,
                                             std::optional<QString> current, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("quickAddCategorySheet"));
    const ThemeTokens& t = Themes::tokens();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 24, 16, 16);
    auto* header = new QLabel(
        glyph(u"category") + QStringLiteral(" ") + currentTexts().selectCategory(), this);
    header->setFont(t.text(16, 700));
    QPalette p = header->palette();
    p.setColor(QPalette::WindowText, t.primary);
    header->setPalette(p);
    header->setText(currentTexts().selectCategory());
    header->setAccessibleName(header->text());
    column->addWidget(header);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    auto addTile = [&](const QString& icon, const QString& label, bool selected,
                       const QString& key) {
        auto* tile = new OptionTile(icon, label, selected, list);
        // The key is captured by value because the click comes long after the constructor's
        // references have ended.
        connect(tile, &QAbstractButton::clicked, this, [this, key] {
            if (Navigator* nav = Navigator::of(this))
                nav->pop(QVariant(key));
        });
        rows->addWidget(tile);
    };
    addTile(QStringLiteral("bookmark_border"), currentTexts().noCategory(), !current, QString());
    for (const CategoriesModel& c : categories)
        addTile(activityIcon(c.iconKey).value_or(QStringLiteral("apps")), c.name,
                current && *current == c.categoryID, c.categoryID);
    rows->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll);
    // Each row, including "No category", counts 56 on top of a base of 120: three categories give
    // 120 + 56 * 4 = 344. From six categories on, the cap of 480 applies and the list scrolls.
    setMinimumSize(360, std::min(480, 120 + 56 * static_cast<int>(categories.size() + 1)));
}

void QuickAddCategorySheet::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.background);
    // The shape reaches 20 pixels below the widget, where it is clipped, so only the top corners
    // look round.
    p.drawRoundedRect(rect().adjusted(0, 0, 0, 20), 20, 20);
    p.setBrush(t.primaryAt(0.4));
    p.drawRoundedRect(QRect(width() / 2 - 20, 8, 40, 4), 2, 2);
}

}  // namespace brevola
