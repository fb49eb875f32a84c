/*
 * Each button and menu entry is tied to one std::function in Actions through a pointer to member,
 * and a click calls it if it is set. The bar does not work out its own state: the owner passes it
 * to setLook(), which updates the toggles and glyphs and then restyles through applyTheme(). Menu
 * entries are created without text or icon; retranslate() fills in the texts by position, also
 * after a language change, and applyTheme() draws the icons in the theme's colour.
 */
#include "views/task_screen/full_screen_task/task_tool_bar.h"

#include "generated/current_texts.h"
#include "views/common/view_icons.h"
#include "views/drawing_screen/tool_buttons.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QMenu>
#include <QPainter>

namespace brevola {

namespace {

// Names a member of Actions rather than a function, so the tables below can be written as plain
// data and the callable is fetched from _actions when the entry is triggered.
struct Entry {
    const char16_t* icon;
    std::function<void()> TaskToolBar::Actions::*action;
};

}  // namespace

TaskToolBar::TaskToolBar(Actions actions, QWidget* parent)
    : QWidget(parent),
      _actions(std::move(actions)),
      _bold(makeIconButton(this, u"format_bold", QStringLiteral("Bold"))),
      _underline(makeIconButton(this, u"format_underlined", QStringLiteral("Underline"))),
      _align(makeIconButton(this, u"format_align_center", QStringLiteral("Alignment"))),
      _size(makeIconButton(this, u"format_size", QString())),
      _import(makePillButton(this, u"add", QString())),
      _share(makePillButton(this, u"share", QString())),
      _bell(makeIconButton(this, u"notifications_none", QString())),
      _importMenu(new QMenu(this)),
      _shareMenu(new QMenu(this)) {
    setObjectName(QStringLiteral("taskToolBar"));
    // Needed for the Window colour that applyTheme() puts in the palette to be painted behind the
    // buttons.
    setAutoFillBackground(true);
    auto* line = new QHBoxLayout(this);
    for (QToolButton* b : {_bold, _underline, _align, _size}) line->addWidget(b);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    line->addWidget(divider);
    line->addWidget(_import);
    line->addWidget(_share);
    line->addStretch();
    line->addWidget(_bell);
    const std::pair<QToolButton*, std::function<void()> Actions::*> simple[] = {
        {_bold, &Actions::bold},
        {_underline, &Actions::underline},
        {_align, &Actions::align},
        {_size, &Actions::textSize},
        {_bell, &Actions::reminder}};
    for (const auto& [button, member] : simple) {
        // The pointer to member is captured by value, as the table is gone once the constructor
        // ends. The test matters because calling an empty std::function throws.
        connect(button, &QToolButton::clicked, this, [this, m = member] {
            if (_actions.*m)
                (_actions.*m)();
        });
    }
    // The order is shared with importTexts in retranslate(); a new entry needs its text at the
    // same place there and a higher loop count.
    const Entry importEntries[] = {{u"document_scanner", &Actions::scanText},
                                   {u"upload_file", &Actions::importPdf},
                                   {u"image", &Actions::gallery},
                                   {u"draw", &Actions::draw}};
    for (const Entry& e : importEntries) {
        QAction* a = _importMenu->addAction(QString());
        // The icon's name stays with the action so that applyTheme() can draw it again in another
        // colour.
        a->setProperty("iconName", QString::fromUtf16(e.icon));
        connect(a, &QAction::triggered, this, [this, m = e.action] {
            if (_actions.*m)
                (_actions.*m)();
        });
    }
    // Paired by position with shareTexts in retranslate() in the same way.
    const Entry shareEntries[] = {{u"share", &Actions::shareLink},
                                  {u"camera_alt", &Actions::shareStory},
                                  {u"picture_as_pdf", &Actions::exportPdf}};
    for (const Entry& e : shareEntries) {
        QAction* a = _shareMenu->addAction(QString());
        a->setProperty("iconName", QString::fromUtf16(e.icon));
        connect(a, &QAction::triggered, this, [this, m = e.action] {
            if (_actions.*m)
                (_actions.*m)();
        });
    }
    connect(_import, &QToolButton::clicked, this, [this] { toggleMenu(_importMenu, _import); });
    connect(_share, &QToolButton::clicked, this, [this] { toggleMenu(_shareMenu, _share); });
    // Has to follow the filling of both menus, since it reaches their actions by index.
    retranslate();
    bindTheme(this, [this](const ThemeTokens& t) { applyTheme(t); });
}

// Opens the menu upwards, with its lower edge at the top of the button: for a button whose top is
// at screen y 700 and a menu 160 px high, it opens at 540. The height comes from sizeHint()
// because a menu not yet shown has no final size.
void TaskToolBar::toggleMenu(QMenu* menu, QToolButton* anchor) {
    if (menu->isVisible()) {
        menu->hide();
        return;
    }
    // popup, not exec: the menu never runs a loop of its own.
    menu->popup(anchor->mapToGlobal(QPoint(0, 0)) - QPoint(0, menu->sizeHint().height()));
}

void TaskToolBar::setLook(bool bold, bool underline, bool centred, bool hasReminder) {
    // setChecked() has no effect on a button that is not checkable, so this comes first. A
    // checkable button also flips itself when clicked; the next setLook() brings it back to the
    // state the owner passes.
    _bold->setCheckable(true);
    _bold->setChecked(bold);
    _underline->setCheckable(true);
    _underline->setChecked(underline);
    _centred = centred;
    _hasReminder = hasReminder;
    // The button shows what a tap would give.
    _align->setText(glyph(centred ? u"format_align_left" : u"format_align_center"));
    _bell->setText(glyph(hasReminder ? u"notifications_active" : u"notifications_none"));
    // The fill of a toggle depends on whether it is checked, so the new state shows only after
    // restyling.
    applyTheme(Themes::tokens());
}

void TaskToolBar::retranslate() {
    const S s = currentTexts();
    nameButton(_size, s.fontScale());
    nameButton(_import, s.importLabel());
    nameButton(_share, s.tooltipShare());
    nameButton(_bell, s.reminder());
    const QString importTexts[] = {s.tooltipScanText(), s.tooltipImportPdf(), s.tooltipGallery(),
                                   s.tooltipDraw()};
    for (int i = 0; i < 4; ++i) _importMenu->actions()[i]->setText(importTexts[i]);
    const QString shareTexts[] = {s.tooltipShare(), s.shareToStory(), s.tooltipExportPdf()};
    for (int i = 0; i < 3; ++i) _shareMenu->actions()[i]->setText(shareTexts[i]);
}

void TaskToolBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void TaskToolBar::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    setPalette(p);
    for (QToolButton* b : {_bold, _underline, _align, _size, _bell}) {
        // A checked toggle gets the tinted fill; the other icon buttons stay transparent.
        const bool on = b->isCheckable() && b->isChecked();
        styleButton(b, on ? t.primaryAt(0.14) : QColor(Qt::transparent), t.primary, t.radius.medium,
                    t.iconFont(t.icon.standard));
    }
    for (QToolButton* b : {_import, _share})
        styleButton(b, t.primaryAt(0.08), t.primary, t.radius.full, t.text(13, 500));
    for (QMenu* menu : {_importMenu, _shareMenu}) {
        menu->setFont(t.text(13));
        menu->setStyleSheet(QStringLiteral("QMenu{background:%1;color:%2;border-radius:%3px;}")
                                .arg(cssColour(t.background), cssColour(t.primary))
                                .arg(t.radius.large - 2));
        // The colour is an input of the icon, so the icons are made anew for each theme.
        for (QAction* a : menu->actions())
            a->setIcon(glyphIcon(a->property("iconName").toString(), t.icon.small, t.primary));
    }
}

}  // namespace brevola
