/*
 * Builds the bottom bar of a checklist page and passes its clicks on to the callbacks in Actions.
 * Each callback is tested when it is used, so an unset one makes its control do nothing. Texts and
 * looks are set apart from construction: retranslate fills in the words and runs once at the end
 * of the constructor, while applyTheme sets colours and sizes and has to be called by the owner.
 * The insights chip keeps two flags, one for its word and one for its dot, and repaints or resizes
 * only when they change.
 */
#include "views/list_screen/list_add_area.h"

#include "generated/current_texts.h"
#include "views/common/view_icons.h"
#include "views/drawing_screen/tool_buttons.h"
#include "widgets/microphone_widget.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

namespace brevola {
namespace {

// The three colours are filled in by one arg call and the radius by the next, which takes the
// lowest marker left, %4. With a tap size of 48 the button is at least 44 high and the radius is
// 22.
void outlined(QToolButton* b, const ThemeTokens& t) {
    b->setFont(t.text(13, 600));
    b->setMinimumHeight(t.tap.minimum - 4);
    b->setStyleSheet(
        QStringLiteral("QToolButton{background:%1;color:%2;border:1px solid %3;"
                       "border-radius:%4px;padding:4px 10px;}"
                       "QToolButton:focus{border:2px solid %2;}")
            .arg(cssColour(t.primaryAt(0.06)), cssColour(t.primary), cssColour(t.primaryAt(0.3)))
            .arg((t.tap.minimum - 4) / 2));  // a pill: style sheets ignore larger radii
}

}  // namespace

// ---- insights chip

InsightsChip::InsightsChip(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("listInsights"));
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::StrongFocus);
    relabel();
}

void InsightsChip::setHasInsights(bool has) {
    if (_has == has)
        return;
    _has = has;
    // The dot lies over the button and takes no room, so a repaint is enough.
    update();
}

void InsightsChip::setShowsWord(bool shows) {
    if (_word == shows)
        return;
    _word = shows;
    // The word changes the width of the chip, so this goes through relabel, which also tells the
    // layout.
    relabel();
}

// The tooltip and the accessible name carry the full label in both forms, so the chip still has a
// name when only the icon is shown.
void InsightsChip::relabel() {
    const S s = currentTexts();
    setText(_word ? glyph(u"auto_awesome") + QStringLiteral("  ") + s.insightsShort()
                  : glyph(u"auto_awesome"));
    setToolTip(s.listInsights());
    setAccessibleName(s.listInsights());
    updateGeometry();
}

// The button is painted first, so that the dot ends up on top of it.
void InsightsChip::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    if (!_has)
        return;
    // The dot of stored insights on the top-right corner.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Themes::tokens().primary);
    // In a chip 100 wide the dot spans 91 to 99, one pixel in from the right and from the top.
    p.drawEllipse(QRectF(width() - 9, 1, 8, 8));
}

// ---- area

ListAddArea::ListAddArea(Actions actions, QWidget* parent)
    : QWidget(parent),
      _actions(std::move(actions)),
      _import(makePillButton(this, u"add_circle", QString())),
      _menu(new QMenu(this)),
      _ai(makePillButton(this, u"auto_awesome", QStringLiteral("AI"))),
      _insights(new InsightsChip(this)),
      _mic(new MicrophoneWidget(
          Themes::tokens().primary, {},
          [this](const QString& words) {
              if (_actions.speech)
                  _actions.speech(words);
          },
          this)),
      _field(new QLineEdit(this)),
      _addButton(makeIconButton(this, u"add", QString())) {
    setObjectName(QStringLiteral("floatingAddButton"));
    _import->setObjectName(QStringLiteral("listImport"));
    _ai->setObjectName(QStringLiteral("listAi"));
    _field->setObjectName(QStringLiteral("listAddField"));
    _addButton->setObjectName(QStringLiteral("listAddButton"));
    _menu->setObjectName(QStringLiteral("listImportMenu"));
    // The action is created without a text; retranslate finds it as the first action of the menu
    // and names it.
    QAction* scan = _menu->addAction(QString());
    connect(scan, &QAction::triggered, this, [this] {
        if (_actions.scanText)
            _actions.scanText();
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 6, 12, 10);
    column->setSpacing(8);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    chips->addWidget(_import);
    chips->addWidget(_ai);
    chips->addWidget(_insights);
    chips->addStretch(1);
    chips->addWidget(_mic);
    column->addLayout(chips);
    auto* entry = new QHBoxLayout;
    entry->setSpacing(8);
    entry->addWidget(_field, 1);
    entry->addWidget(_addButton);
    column->addLayout(entry);

    connect(_import, &QToolButton::clicked, this, [this] { toggleImportMenu(); });
    connect(_ai, &QToolButton::clicked, this, [this] {
        if (_actions.ai)
            _actions.ai();
    });
    connect(_insights, &QToolButton::clicked, this, [this] {
        if (_actions.insights)
            _actions.insights();
    });
    // Shared by the Return key and the button, so both take the same path. The callback gets no
    // text; the owner reads it through field().
    auto add = [this] {
        if (_actions.add)
            _actions.add();
    };
    connect(_field, &QLineEdit::returnPressed, this, add);
    connect(_addButton, &QToolButton::clicked, this, add);
    // Comes last because it touches the widgets and the menu action made above.
    retranslate();
}

// Opens the menu above the button, since the bar sits at the bottom of the page. With the button's
// top at 700 and a menu 40 high, the menu starts at 660.
void ListAddArea::toggleImportMenu() {
    if (_menu->isVisible()) {
        _menu->hide();
        return;
    }
    // popup, not exec: the menu never runs a loop of its own.
    _menu->popup(_import->mapToGlobal(QPoint(0, 0)) - QPoint(0, _menu->sizeHint().height()));
}

void ListAddArea::applyTheme(const ThemeTokens& t) {
    // The loop needs one pointer type, so the chip is cast to its base class.
    for (QToolButton* b : {_import, _ai, static_cast<QToolButton*>(_insights)}) outlined(b, t);
    _mic->setIconColour(t.primary);
    _field->setFont(t.font(TextRole::bodyLarge));
    _field->setMinimumHeight(t.tap.minimum);
    _field->setStyleSheet(
        QStringLiteral("QLineEdit{background:%1;color:%2;border:1px solid %3;border-radius:%4px;"
                       "padding:4px 12px;}QLineEdit:focus{border:2px solid %2;}")
            .arg(cssColour(t.primaryAt(0.06)), cssColour(t.primary), cssColour(t.primaryAt(0.3)))
            .arg(t.radius.medium));
    _addButton->setFixedSize(40, 40);
    styleButton(_addButton, t.primary, t.background, t.radius.medium, t.iconFont(t.icon.standard));
    _menu->setFont(t.text(13));
    _menu->setStyleSheet(QStringLiteral("QMenu{background:%1;color:%2;border-radius:%3px;}")
                             .arg(cssColour(t.background), cssColour(t.primary))
                             .arg(t.radius.large - 2));
    // The icon is made in the theme's colour and has to be made again with each theme.
    for (QAction* a : _menu->actions())
        a->setIcon(glyphIcon(u"document_scanner", t.icon.small, t.primary));
}

void ListAddArea::retranslate() {
    const S s = currentTexts();
    nameButton(_import, s.importLabel());
    nameButton(_ai, QStringLiteral("AI"));
    _insights->relabel();
    _field->setPlaceholderText(s.addItem());
    _field->setAccessibleName(s.addItem());
    nameButton(_addButton, s.addItem());
    // Only the first action is named here, so an action added later has to follow the scan action
    // and get its text separately.
    if (!_menu->actions().isEmpty())
        _menu->actions().first()->setText(s.tooltipScanText());
}

// Qt sends LanguageChange to widgets when the translator changes, so the words follow without a
// call from the owner.
void ListAddArea::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

}  // namespace brevola
