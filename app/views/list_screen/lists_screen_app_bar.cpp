/*
 * Builds the bar above one checklist and turns its clicks into calls of the callbacks given at
 * construction; it changes no list data itself. The constructor creates the buttons and the share
 * menu without texts, then sets the normal mode and fills the texts through retranslate. Sizes,
 * colours and menu icons come from applyTheme. Selection mode is kept nowhere but in which buttons
 * are visible. The menu entries are matched to their texts by position, so the two tables must
 * keep the same order.
 */
#include "views/list_screen/lists_screen_app_bar.h"

#include "generated/current_texts.h"
#include "views/common/view_icons.h"
#include "views/drawing_screen/tool_buttons.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace brevola {
namespace {

// Calling an empty std::function throws, so an action left unset makes its button do nothing.
void run(const std::function<void()>& action) {
    if (action)
        action();
}

}  // namespace

ListsScreenAppBar::ListsScreenAppBar(Actions actions, QWidget* parent)
    : QWidget(parent),
      _actions(std::move(actions)),
      _back(makeIconButton(this, u"arrow_back", QString())),
      _share(makePillButton(this, u"share", QString())),
      _menu(new QMenu(this)),
      _select(new QPushButton(this)),
      _delete(makeIconButton(this, u"delete_outline", QString())),
      _close(makeIconButton(this, u"close", QString())) {
    setObjectName(QStringLiteral("listsScreenAppBar"));
    _share->setObjectName(QStringLiteral("listShare"));
    _select->setObjectName(QStringLiteral("listSelectItems"));
    _select->setFocusPolicy(Qt::StrongFocus);
    _delete->setObjectName(QStringLiteral("listDeleteSelected"));
    _close->setObjectName(QStringLiteral("listCloseSelection"));
    _menu->setObjectName(QStringLiteral("listShareMenu"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 8, 0);
    row->setSpacing(4);
    row->addWidget(_back);
    // The stretch keeps the back button at the left edge and pushes everything added after it to
    // the right.
    row->addStretch(1);
    row->addWidget(_share);
    row->addWidget(_select);
    row->addWidget(_delete);
    row->addWidget(_close);

    // The order here is the order in the menu, and retranslate assigns its texts by the same
    // index.
    const std::pair<const char16_t*, std::function<void()> Actions::*> entries[] = {
        {u"share", &Actions::share},
        {u"camera_alt", &Actions::shareToStory},
        {u"picture_as_pdf", &Actions::exportPdf}};
    for (const auto& [icon, member] : entries) {
        QAction* a = _menu->addAction(QString());
        // Only the icon's name is kept now, because drawing it needs the theme's colour and size;
        // applyTheme reads the property back.
        a->setProperty("iconName", QString::fromUtf16(icon));
        // The member pointer is copied into the lambda, since the table is local to the
        // constructor and the click comes long after it has returned.
        connect(a, &QAction::triggered, this, [this, m = member] { run(_actions.*m); });
    }
    connect(_back, &QToolButton::clicked, this, [this] { run(_actions.back); });
    connect(_share, &QToolButton::clicked, this, [this] { toggleShareMenu(); });
    connect(_select, &QPushButton::clicked, this, [this] { run(_actions.selectItems); });
    connect(_delete, &QToolButton::clicked, this, [this] { run(_actions.deleteItems); });
    connect(_close, &QToolButton::clicked, this, [this] { run(_actions.closeSelection); });
    setSelecting(false);
    retranslate();
}

void ListsScreenAppBar::setSelecting(bool selecting) {
    // Select gives way to delete and close, and the reverse; back and share stay visible in both
    // modes.
    _select->setVisible(!selecting);
    _delete->setVisible(selecting);
    _close->setVisible(selecting);
}

void ListsScreenAppBar::toggleShareMenu() {
    if (_menu->isVisible()) {
        _menu->hide();
        return;
    }
    // popup, not exec: the menu never runs a loop of its own.
    _menu->popup(_share->mapToGlobal(QPoint(0, _share->height())));
}

void ListsScreenAppBar::applyTheme(const ThemeTokens& t) {
    // Leaves at least 4 px above and below a full-size button: a tap minimum of 48 gives 56, and
    // 60 gives 68.
    setFixedHeight(std::max(56, t.tap.minimum + 8));
    // The alternative bar swaps ink and background. paintEvent makes the same choice, so both must
    // change together or the icons lose their contrast.
    const QColor ink = t.altAppbar ? t.background : t.primary;
    const QColor fill = t.altAppbar ? t.backgroundAt(0.2) : t.primaryAt(0.08);
    for (QToolButton* b : {_back, _delete, _close}) {
        styleButton(b, Qt::transparent, ink, t.tap.minimum / 2, t.iconFont(t.icon.standard));
        b->setFixedSize(t.tap.minimum, t.tap.minimum);
    }
    // The radius is half the minimum height set below, which rounds the ends fully: a tap minimum
    // of 48 gives height 44 and radius 22.
    styleButton(_share, fill, ink, (t.tap.minimum - 4) / 2, t.text(13, 500));
    _share->setMinimumHeight(t.tap.minimum - 4);
    _select->setFont(t.text(14, 600));
    _select->setMinimumHeight(t.tap.minimum);
    // The first arg fills both places marked %1, so the focus border has the colour of the text.
    _select->setStyleSheet(
        QStringLiteral("QPushButton{background:transparent;color:%1;border:none;padding:4px 10px;"
                       "border-radius:%2px;}QPushButton:focus{border:1px solid %1;}")
            .arg(cssColour(ink))
            .arg(t.tap.minimum / 2));
    _menu->setFont(t.text(13));
    _menu->setStyleSheet(QStringLiteral("QMenu{background:%1;color:%2;border-radius:%3px;}")
                             .arg(cssColour(t.background), cssColour(t.primary))
                             .arg(t.radius.large - 2));
    // The colour is drawn into the icon, so the icons are made anew whenever a theme is applied.
    for (QAction* a : _menu->actions())
        a->setIcon(glyphIcon(a->property("iconName").toString(), t.icon.small, t.primary));
    update();
}

void ListsScreenAppBar::retranslate() {
    const S s = currentTexts();
    nameButton(_back, s.back());
    nameButton(_share, s.tooltipShare());
    nameButton(_delete, s.delete_());
    nameButton(_close, s.back());
    _select->setText(s.selectItems());
    _select->setAccessibleName(s.selectItems());
    const QList<QAction*> actions = _menu->actions();
    const QString texts[] = {s.tooltipShare(), s.shareToStory(), s.tooltipExportPdf()};
    // The bound of 3 is the size of the text table; an entry added to the menu alone would stay
    // without a text.
    for (int i = 0; i < actions.size() && i < 3; ++i) actions[i]->setText(texts[i]);
}

void ListsScreenAppBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ListsScreenAppBar::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter(this).fillRect(rect(), t.altAppbar ? t.primary : t.background);
}

}  // namespace brevola
