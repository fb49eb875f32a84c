/*
 * Builds a section's top bar and keeps it in step with the theme, language and width. The
 * constructor lays out the permanent widgets, while the search bar and the chips are thrown away
 * and made again, because their appearance is fixed at construction. What must survive such a
 * rebuild is kept in the bar itself: the current tab in _options, the search state in _searching
 * and the text in the section's controller. Taps leave through the callbacks in _options, and the
 * section answers with setCurrentTab.
 */
#include "views/home_pages/section_tabs_app_bar.h"

#include "base/scheduler.h"
#include "generated/current_texts.h"
#include "helpers/locale_formats.h"
#include "helpers/skeleton_date_format.h"
#include "views/common/frame_names.h"
#include "views/common/view_icons.h"
#include "widgets/expandable_searchbar.h"
#include "widgets/scheduled_animation.h"
#include "widgets/selectable_chip.h"
#include "widgets/text_controller.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>

namespace brevola {
namespace {

QColor barColour(const ThemeTokens& t) {
    return useAltAppbar.value_or(false) ? t.primary : t.background;
}
QColor inkColour(const ThemeTokens& t) {
    return useAltAppbar.value_or(false) ? t.background : t.primary;
}

}  // namespace

// Counts up to the first tab without an icon, so the tabs must be filled from the front without
// gaps. The bound is tested first, which keeps a full array of four from being read at tabs[4].
int SectionTabsAppBar::Kind::tabCount() const {
    int n = 0;
    while (n < kMaxTabs && tabs[n].icon) ++n;
    return n;
}

// Only a reference to the kind is kept, and it is read again at every rebuild, so the kind must
// outlive the bar. The options are moved in and belong to the bar.
SectionTabsAppBar::SectionTabsAppBar(const Kind& kind, Options options, QWidget* parent)
    : QWidget(parent),
      _kind(kind),
      _options(std::move(options)),
      _menu(new QToolButton(this)),
      _date(new QLabel(this)),
      _searchSlot(new QWidget(this)),
      _settings(new QToolButton(this)),
      _chipScroll(new QScrollArea(this)) {
    setObjectName(QString::fromLatin1(_kind.objectName));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(4, 0, 4, 0);
    top->addWidget(_menu);
    top->addStretch();
    top->addWidget(_date);
    top->addStretch();
    top->addWidget(_searchSlot);
    top->addWidget(_settings);
    column->addLayout(top);
    column->addWidget(_chipScroll);
    // The slot holds the search bar's place between the date and the settings button, so that a
    // rebuild can swap the search bar without touching the outer row.
    new QHBoxLayout(_searchSlot);
    _searchSlot->layout()->setContentsMargins(0, 0, 0, 0);

    for (QToolButton* b : {_menu, _settings}) {
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::StrongFocus);
    }
    _menu->setText(glyph(u"menu"));
    _settings->setText(glyph(u"settings"));
    connect(_menu, &QToolButton::clicked, this, [this] {
        if (_options.onMenu)
            _options.onMenu();
    });
    connect(_settings, &QToolButton::clicked, this, [this] {
        if (_options.onSettings)
            _options.onSettings();
    });

    // The chip row fills the scroll area when it fits, which lets its stretches centre the chips.
    // When it is wider, it can still scroll, though no scroll bar is shown.
    _chipScroll->setWidgetResizable(true);
    _chipScroll->setFrameShape(QFrame::NoFrame);
    _chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _chipScroll->setFocusPolicy(Qt::NoFocus);
    _chipScroll->viewport()->setAutoFillBackground(false);
    _chipScroll->setAutoFillBackground(false);
    _chipScroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    _chipScroll->viewport()->setStyleSheet(QStringLiteral("background:transparent;"));

    bindTheme(this, [this](const ThemeTokens&) { applyTheme(); });
    retranslate();
}

// Pointers obtained earlier from searchBar() are dead after this call, since the old search bar is
// deleted at once; fetch it again after a theme, language or width change.
void SectionTabsAppBar::rebuildSearch() {
    // The bar's colours and width are fixed when it is made: made again at each re-theme.
    const ThemeTokens& t = Themes::tokens();
    // Read before the delete, so that a search bar that was open can be expanded again at the end.
    const bool wasOpen = _searchBar && _searchBar->expanded();
    delete _searchBar;
    ExpandableSearchbar::Options search;
    search.foreground = inkColour(t);
    search.background = barColour(t);
    // Leaves 100 for the rest of the row and stops at 550: a bar 400 wide gives 300, one 800 wide
    // gives 550, and one narrower than 100 gives 0 instead of a negative width.
    search.expandedWidth = std::clamp(width() - 100, 0, 550);
    search.controller = _options.search;
    search.hint = (currentTexts().*_kind.searchHint)();
    search.onClose = [this] {
        // The date comes back and the search text goes once the bar has closed.
        auto closed = [this] {
            setSearching(false);
            if (_options.search)
                _options.search->clear();
        };
        // The delayed step captures this bar and not the search bar, so it does not depend on
        // which search bar exists when the delay ends.
        if (_kind.closeDelay.count() > 0)
            Timer::singleShot(_kind.closeDelay, this, closed);
        else
            closed();
    };
    _searchBar = new ExpandableSearchbar(std::move(search), _searchSlot);
    _searchSlot->layout()->addWidget(_searchBar);
    // Searching begins as soon as the bar starts to expand, so the date makes room during the
    // animation. If a rebuilt bar expands while _searching is still true, setSearching drops the
    // repeat and the section is not told twice.
    connect(_searchBar->animation(), &ScheduledAnimation::statusChanged, this,
            [this](ScheduledAnimation::Status status) {
                if (status == ScheduledAnimation::Status::forward)
                    setSearching(true);
            });
    if (wasOpen)
        _searchBar->_expand();
}

// The selection is taken from _options.currentTab, which setCurrentTab keeps up to date, so a
// re-theme does not lose the chosen tab.
void SectionTabsAppBar::rebuildChips() {
    // The chips take their colours when made: made again at each re-theme.
    const ThemeTokens& t = Themes::tokens();
    const S s = currentTexts();
    auto* chips = new QWidget;
    chips->setAutoFillBackground(false);
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(8, 4, 8, 4);
    chipRow->addStretch();
    for (int i = 0; i < _kind.tabCount(); ++i) {
        SelectableChip::Options chip;
        chip.selected = i == _options.currentTab;
        chip.label = (s.*_kind.tabs[i].label)();
        // An icon name without a code point becomes character 0 rather than stopping the build.
        chip.icon = static_cast<char16_t>(materialIconCodePoint(_kind.tabs[i].icon).value_or(0));
        chip.strong = inkColour(t);
        chip.light = barColour(t);
        // The index is captured by value, so each chip reports its own tab after the loop has
        // ended. The chip does not select itself here; the section does that through
        // setCurrentTab.
        chip.onTap = [this, i] {
            if (_options.onTab)
                _options.onTab(i);
        };
        _chips[i] = new SelectableChip(std::move(chip), chips);
        chipRow->addWidget(_chips[i]);
    }
    chipRow->addStretch();
    // takeWidget hands the old row back to the caller, so it is deleted here together with its
    // chips. On the first build it returns null, and deleting null does nothing. By now _chips
    // already points to the new chips.
    delete _chipScroll->takeWidget();
    _chipScroll->setWidget(chips);
}

// The early return means that onSearching reports changes only, even though both the animation and
// the close callback come through here.
void SectionTabsAppBar::setSearching(bool searching) {
    if (_searching == searching)
        return;
    _searching = searching;
    _date->setVisible(!searching);
    if (_options.onSearching)
        _options.onSearching(searching);
}

// Only marks the tab and does not call onTab itself, so a section can call it from its own onTab
// handler without a loop. The chips must have been built already.
void SectionTabsAppBar::setCurrentTab(int tab) {
    _options.currentTab = tab;
    for (int i = 0; i < _kind.tabCount(); ++i) _chips[i]->setSelected(i == tab);
}

void SectionTabsAppBar::applyTheme() {
    const ThemeTokens& t = Themes::tokens();
    const QColor ink = inkColour(t);
    for (QToolButton* b : {_menu, _settings}) {
        b->setFont(t.iconFont(t.icon.standard));
        // The button is square and the style's corner radius is half its side, which makes the
        // hover tint and focus ring round: a side of 48 gets a radius of 24.
        b->setFixedSize(t.tap.button, t.tap.button);
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, ink);
        b->setPalette(p);
        // Flat on the bar; a ring only for the keyboard's focus, a tint under the pointer.
        b->setStyleSheet(QStringLiteral("QToolButton{background:transparent;border:none;color:%1;"
                                        "border-radius:%2px;}"
                                        "QToolButton:hover{background:%3;}"
                                        "QToolButton:focus{border:2px solid %1;}")
                             .arg(cssColour(ink))
                             .arg(t.tap.button / 2)
                             .arg(cssColour(ThemeTokens::withAlpha(ink, 0.12))));
    }
    QPalette p = _date->palette();
    p.setColor(QPalette::WindowText, ink);
    _date->setPalette(p);
    _date->setFont(t.text(13));
    rebuildChips();
    // The top row is at least 56 high but grows with the buttons: a button of 48 gives 56, one of
    // 60 gives 68. The scaled chip row is added below it.
    const int topHeight = std::max(56, t.tap.button + 8);
    _chipScroll->setFixedHeight(t.scaled(50));
    setFixedHeight(topHeight + t.scaled(50));
    rebuildSearch();
    update();
}

void SectionTabsAppBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), barColour(Themes::tokens()));
}

void SectionTabsAppBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the width enters the search bar's size, so the height changes made by applyTheme do not
    // cause another rebuild.
    if (event->oldSize().width() != width())
        rebuildSearch();
}

void SectionTabsAppBar::retranslate() {
    const S s = currentTexts();
    _date->setText(
        SkeletonDateFormat(QStringLiteral("yMd"), displayDateLocale()).format(DateTime::now()));
    _date->setAccessibleName(_date->text());
    _menu->setAccessibleName(frameNames::openDrawer());
    _menu->setToolTip(frameNames::openDrawer());
    _settings->setAccessibleName(s.settings());
    _settings->setToolTip(s.settings());
    for (int i = 0; i < _kind.tabCount(); ++i) {
        // A tab whose chip has not been built yet is skipped; rebuildChips gives it the current
        // label when it makes it.
        if (!_chips[i])
            continue;
        const QString label = (s.*_kind.tabs[i].label)();
        _chips[i]->setText(label);
        _chips[i]->setAccessibleName(label);
        _chips[i]->updateGeometry();
    }
}

void SectionTabsAppBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The hint is handed over when the search bar is made, so a new language needs a new
        // search bar, whereas the chips take their new labels in place.
        rebuildSearch();
    }
    QWidget::changeEvent(event);
}

}  // namespace brevola
