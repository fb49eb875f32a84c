/*
 * Assembles the shared-items page and keeps its two lists in step with one kind and one search
 * text. The chips, the search field and the tab buttons each lead to a setter that stores the new
 * state, updates the controls and, for kind and search, ends in applyFilter(). That method hands
 * the same filter to both lists, the hidden one too, so changing tabs needs no filtering. Chips
 * are thrown away and made again on a change of theme or language, with the selection taken from
 * _type.
 */
#include "views/collaborate/collaborate_page.h"

#include "app_scope.h"
#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "shell/run_while_alive.h"
#include "themes/themes.h"
#include "views/collaborate/collaborate_common.h"
#include "views/collaborate/collaborate_list_view.h"
#include "views/collaborate/send_collaboration.h"
#include "views/common/view_icons.h"
#include "views/home_pages/section_chrome.h"
#include "widgets/control_names.h"
#include "widgets/selectable_chip.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace brevola {
namespace {

constexpr int kMaxWidth = 550;
// The order matters: chip i is made from entry i, and setType() matches chips to kinds by that
// index.
constexpr CollaborateType kTypes[] = {CollaborateType::task, CollaborateType::note,
                                      CollaborateType::list};

}  // namespace

CollaboratePage::CollaboratePage(std::shared_ptr<CollaborationSession> session, AppScope* scope,
                                 QWidget* parent)
    : Page(parent), _session(std::move(session)) {
    setObjectName(QStringLiteral("collaboratePage"));
    if (scope)
        _background = readBackgroundImage(scope->prefs());
    const ThemeTokens& t = Themes::tokens();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("collaborateAppBar"));
    auto* barRow = new QHBoxLayout(bar);
    _back = collaborateIconButton(bar, u"arrow_back", collaborateNames::back());
    connect(_back, &QToolButton::clicked, this, [this] {
        if (Navigator* nav = navigator())
            nav->maybePop();
    });
    barRow->addWidget(_back);
    _title = new QLabel(bar);
    barRow->addWidget(_title, 1);
    _search = new QLineEdit(bar);
    _search->setObjectName(QStringLiteral("collaborateSearch"));
    _search->hide();
    connect(_search, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    barRow->addWidget(_search, 1);
    _closeSearch = collaborateIconButton(bar, u"close", controlNames::closeSearch());
    _closeSearch->hide();
    connect(_closeSearch, &QToolButton::clicked, this, [this] { setSearching(false); });
    barRow->addWidget(_closeSearch);
    _searchButton = collaborateIconButton(bar, u"search", controlNames::search());
    connect(_searchButton, &QToolButton::clicked, this, [this] { setSearching(true); });
    barRow->addWidget(_searchButton);
    outer->addWidget(bar);

    auto* centre = new QHBoxLayout;
    auto* content = new QWidget(this);
    content->setMaximumWidth(kMaxWidth);
    centre->addWidget(content);
    outer->addLayout(centre, 1);
    auto* column = new QVBoxLayout(content);
    _chipHolder = new QWidget(content);
    _chipHolder->setObjectName(QStringLiteral("collaborateFilterChips"));
    new QHBoxLayout(_chipHolder);
    _chipHolder->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_chipHolder);
    makeChips(t);
    _lists = new QStackedWidget(content);
    // The second argument is the tab index and has to agree with list(), where 1 is Sent and
    // anything else Received. The stacked widget becomes the parent of both when they are added.
    _received = new CollaborateListView(_session, 0);
    _sent = new CollaborateListView(_session, 1);
    _lists->addWidget(_received);
    _lists->addWidget(_sent);
    column->addWidget(_lists, 1);

    auto* addRow = new QHBoxLayout;
    addRow->setContentsMargins(0, 0, 16, 16);
    addRow->addStretch(1);
    _add = new QPushButton(glyph(u"add"), this);
    _add->setObjectName(QStringLiteral("collaborateAdd"));
    connect(_add, &QPushButton::clicked, this,
            [this] { runWhileAlive(this, openSendSheet(), QStringLiteral("send sheet")); });
    addRow->addWidget(_add);
    outer->addLayout(addRow);

    auto* nav = new QWidget(this);
    nav->setObjectName(QStringLiteral("collaborateNavBar"));
    auto* navRow = new QHBoxLayout(nav);
    for (int i = 0; i < 2; ++i) {
        auto* tab = new QPushButton(nav);
        tab->setCheckable(true);
        tab->setChecked(i == _tabIndex);
        // The buttons are checkable but not in an exclusive group. A click on the current tab
        // unchecks it, and setTabIndex() then checks it again, so one tab stays marked.
        connect(tab, &QPushButton::clicked, this, [this, i] { setTabIndex(i); });
        _tabs << tab;
        navRow->addWidget(tab, 1);
    }
    outer->addWidget(nav);
    // Runs only now because it writes to both tab buttons by index and remakes the chips;
    // applyFilter() in turn needs both lists.
    retranslate();
    applyFilter();
}

void CollaboratePage::makeChips(const ThemeTokens& t) {
    // The chips take their colours when made: a new look makes them again.
    auto* row = static_cast<QHBoxLayout*>(_chipHolder->layout());
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // deleteLater() waits for the event loop, so the old chip is hidden at once or it
            // would show beside its replacement. takeAt() hands over the layout item but not the
            // widget, hence the separate delete; the trailing stretch is an item without a widget.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    _chips.clear();
    for (CollaborateType type : kTypes) {
        SelectableChip::Options o;
        o.selected = type == _type;
        o.label = collaborateTypeLabel(type);
        o.icon = glyphCode(collaborateTypeIcon(type));
        o.strong = t.primary;
        o.light = t.background;
        // The kind is captured by value, since the loop variable is gone by the time the chip is
        // tapped.
        o.onTap = [this, type] {
            setType(type);
        };
        auto* chip = new SelectableChip(o, _chipHolder);
        chip->setAccessibleName(o.label);
        _chips << chip;
        row->addWidget(chip);
    }
    row->addStretch(1);
}

void CollaboratePage::setTabIndex(int index) {
    // Any index other than 1 selects Received: setTabIndex(5) gives 0.
    _tabIndex = index == 1 ? 1 : 0;
    _lists->setCurrentWidget(list(_tabIndex));
    for (int i = 0; i < _tabs.size(); ++i) _tabs[i]->setChecked(i == _tabIndex);
}

void CollaboratePage::setType(CollaborateType type) {
    _type = type;
    for (int i = 0; i < _chips.size(); ++i) _chips[i]->setSelected(kTypes[i] == type);
    applyFilter();
}

void CollaboratePage::setSearching(bool on) {
    // Has to be set before the field is cleared below: clear() on a non-empty field emits
    // textChanged, which runs applyFilter() at once, and that reads this flag.
    _searching = on;
    _title->setVisible(!on);
    _searchButton->setVisible(!on);
    _search->setVisible(on);
    _closeSearch->setVisible(on);
    if (on) {
        _search->setFocus(Qt::OtherFocusReason);
    } else {
        _search->clear();
        // The field that had the focus is now hidden, so the focus returns to the button that
        // opened the search.
        _searchButton->setFocus(Qt::OtherFocusReason);
    }
    applyFilter();
}

void CollaboratePage::applyFilter() {
    // Outside search mode the text counts as empty, whatever the field holds, so the lists are
    // then filtered by kind alone.
    const QString text = _searching ? _search->text() : QString();
    _received->setFilter(_type, text);
    _sent->setFilter(_type, text);
}

// Both lists are refreshed when the sheet closes, whatever came of it, as its result is not looked
// at. The page may be destroyed while the sheet is open, so self is tested before the lists are
// used.
QCoro::Task<void> CollaboratePage::openSendSheet() {
    QPointer<CollaboratePage> self(this);
    auto showing = SendCollaboration::show(QPointer<QWidget>(this), _session);
    co_await std::move(showing);
    if (!self)
        co_return;
    _received->refresh();
    _sent->refresh();
}

void CollaboratePage::retranslate() {
    const S s = currentTexts();
    _title->setText(s.collaborate());
    _search->setPlaceholderText(s.collaborateSearchHint());
    _search->setAccessibleName(s.collaborateSearchHint());
    _add->setAccessibleName(collaborateNames::newShare());
    _add->setToolTip(collaborateNames::newShare());
    _tabs[0]->setText(glyph(u"inbox") + QStringLiteral("  ") + s.received());
    _tabs[0]->setAccessibleName(s.received());
    _tabs[1]->setText(glyph(u"send") + QStringLiteral("  ") + s.sent());
    _tabs[1]->setAccessibleName(s.sent());
    // A chip gets its label when it is made, so a new language needs new chips.
    if (!_chips.isEmpty())
        makeChips(Themes::tokens());
}

void CollaboratePage::applyTheme(const ThemeTokens& t) {
    Page::applyTheme(t);
    makeChips(t);
    for (QToolButton* b : {_back, _searchButton, _closeSearch})
        styleCollaborateIconButton(b, t, t.primary);
    _title->setFont(t.font(TextRole::titleLarge));
    _title->setStyleSheet(QStringLiteral("color:%1;").arg(cssColour(t.primary)));
    _search->setFont(t.font(TextRole::bodyLarge));
    _search->setMinimumHeight(t.tap.minimum);
    // The button is square and at least 56 wide: a row height of 48 gives 56, one of 64 gives 64.
    const int fab = std::max(56, t.tap.row);
    _add->setFixedSize(fab, fab);
    _add->setFont(t.iconFont(t.icon.large));
    _add->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;"
                       "border-radius:%3px;}QPushButton:focus{border:2px solid %2;}")
            .arg(cssColour(t.primary), cssColour(t.background))
            .arg(t.radius.large));
    for (QPushButton* tab : _tabs) {
        QFont f = t.font(TextRole::labelLarge);
        tab->setFont(f);
        tab->setMinimumHeight(t.tap.row);
        tab->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;}"
                                          "QPushButton:checked{background:%3;color:%4;}"
                                          "QPushButton:focus{border:2px solid %4;}")
                               .arg(cssColour(t.background), cssColour(t.primaryAt(0.6)),
                                    cssColour(t.navigationIndicator), cssColour(t.primary)));
    }
    // The background colour is read from the theme in paintEvent(), so the page has to be painted
    // again.
    update();
}

void CollaboratePage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Themes::tokens().background);
    // Ends this painter before the widget is handed on, because a widget can have only one active
    // painter at a time. The plain fill comes first, so the section background is drawn over it.
    p.end();
    paintSectionBackground(this, rect(), _background);
}

}  // namespace brevola
