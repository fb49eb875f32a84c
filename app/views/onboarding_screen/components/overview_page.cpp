/*
 * Lays out four fixed cards in a two by two grid under a shared header. The table of cards
 * supplies an icon, an accent and a text getter per card, and one index ties a table entry to its
 * widget. Card labels are fetched from the current texts during painting, so both a language
 * change and a theme change end in a repaint of the cards.
 */
#include "views/onboarding_screen/components/overview_page.h"

#include "generated/current_texts.h"
#include "views/common/view_icons.h"
#include "views/onboarding_screen/onboarding_look.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace brevola {
namespace {

struct Card {
    // A pointer to the text getter, not the text itself, so this constant table stays valid when
    // the language changes.
    QString (S::*label)() const;
    const char16_t* icon;
    QRgb accent;
};

// The order matters: entry i becomes _cards[i], placed at row i / 2, column i % 2, and
// retranslate() pairs the two lists by that index again.
const Card kCards[4] = {
    {&S::obColorsThemes, u"palette", 0xFF7C6FE3},
    {&S::obBackgroundImage, u"image", 0xFF5B9FDB},
    {&S::obAdaptsToYou, u"settings_suggest", 0xFF4CAF8B},
    {&S::obBuiltForYou, u"person", 0xFFE8895C},
};

// A plain display card: the accent at 8 % with a border at 15 % (12 and 20 in the dark look),
// a round badge with the icon, the label below it.
class GridCard : public QWidget {
public:
    GridCard(const Card& card, QWidget* parent) : QWidget(parent), _card(card) {
        setMinimumHeight(110);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    bool hasHeightForWidth() const override { return true; }
    // A card 260 wide asks for a height of 200; below about 143 wide the minimum height of 110
    // takes over.
    int heightForWidth(int w) const override { return static_cast<int>(w / 1.3); }

protected:
    void paintEvent(QPaintEvent*) override {
        const ThemeTokens& t = Themes::tokens();
        const bool dark = OnboardingLook::current().dark;
        const QColor accent = QColor::fromRgba(_card.accent);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(faded(accent, dark ? 0.2 : 0.15), 1));
        p.setBrush(faded(accent, dark ? 0.12 : 0.08));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
        // Room for two lines is reserved even when the label fits on one, so badges in cards of
        // equal height line up.
        const int label = QFontMetrics(t.text(13, 600)).height() * 2;
        const int top = (height() - 44 - 8 - label) / 2;
        const QRect badge(width() / 2 - 22, top, 44, 44);
        p.setPen(Qt::NoPen);
        p.setBrush(faded(accent, dark ? 0.2 : 0.12));
        p.drawEllipse(badge);
        p.setPen(accent);
        p.setFont(t.iconFont(22));
        p.drawText(badge, Qt::AlignCenter, glyph(_card.icon));
        p.setPen(OnboardingLook::current().title);
        p.setFont(t.text(13, 600));
        const QRect text(8, badge.bottom() + 8, width() - 16, label);
        QString shown = (currentTexts().*_card.label)();
        p.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, shown);
    }

private:
    Card _card;
};

}  // namespace

OverviewPage::OverviewPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("overviewPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 32, 24, 120);
    column->setSpacing(12);
    // The header and the cards are built before bindTheme(), because applyTheme() dereferences
    // _header and walks _cards.
    _header = std::make_unique<OnboardingHeader>(
        addOnboardingHeader(column, QStringLiteral("tune"), this));
    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    for (int i = 0; i < 4; ++i) {
        auto* card = new GridCard(kCards[i], this);
        grid->addWidget(card, i / 2, i % 2);
        _cards.append(card);
    }
    column->addSpacing(12);
    column->addLayout(grid);
    column->addStretch();
    bindTheme(this, [this](const ThemeTokens&) { applyTheme(); });
    retranslate();
}

// Defined here, where OnboardingHeader is a complete type; the header file only declares it, and
// unique_ptr needs the full type to delete it.
OverviewPage::~OverviewPage() = default;

void OverviewPage::applyTheme() {
    styleOnboardingHeader(*_header, OnboardingLook::current());
    for (QWidget* card : _cards) card->update();
}

void OverviewPage::retranslate() {
    const S s = currentTexts();
    _header->title->setText(s.obMakeItYours());
    _header->text->setText(s.obPowerfulToGrow());
    for (int i = 0; i < _cards.size(); ++i) {
        _cards[i]->setAccessibleName((s.*kCards[i].label)());
        _cards[i]->update();
    }
}

void OverviewPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

}  // namespace brevola
