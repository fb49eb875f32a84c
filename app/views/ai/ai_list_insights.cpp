/*
 * Holds both halves of list insights: asking the AI service for them and showing a stored text
 * again. The asking half opens a request sheet whose callback calls requestInsights with the
 * mode's wire word and a normalised locale, then returns the text the sheet closed with. The
 * viewing half splits a stored text into badge and words, shows one row per line, and closes with
 * a word that says which action was chosen. The caller's callbacks then do the actual deleting or
 * regenerating, since nothing here changes stored data.
 */
#include "views/ai/ai_list_insights.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "generated/intl/app_locale.h"
#include "services/ai/ai_service.h"
#include "services/shared_preferences_service.h"
#include "views/ai/ai_sheet_parts.h"
#include "widgets/app_snackbar.h"
#include "widgets/control_services.h"
#include "widgets/generic_dialog.h"
#include "widgets/require_ai_sign_in.h"
#include "widgets/themed.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace brevola {
namespace {

constexpr char16_t kCopy = 0xe14d;    // content_copy
constexpr char16_t kDelete = 0xe872;  // delete

// The words InsightsViewSheet closes with; AiListInsightsViewModal::show compares against the same
// constants. The trailing underscore keeps the second one apart from the glyph kDelete.
const QString kRegenerate = QStringLiteral("regenerate");
const QString kDelete_ = QStringLiteral("delete");

// The UI language of the running program (none without a scope or an open store).
QString uiLocaleCode() {
    AppScope* scope = AppScope::current();
    if (!scope)
        return {};
    try {
        return scope->prefs().locale();
    } catch (const std::exception&) {
        // A locale that cannot be read is treated like a missing one, so the request still goes
        // out, with an empty code.
        return {};
    }
}

// Runs one request for the sheet. No service, no answer and a blank answer all give none;
// otherwise the trimmed text is wrapped as a QString variant, the type that show checks for when
// the sheet has closed.
QCoro::Task<std::optional<QVariant>> requestInsights(QString extraContext, QStringList items,
                                                     QString locale, QString mode, QString title) {
    const std::shared_ptr<AiService> ai = controlServices().ai;
    if (!ai)
        co_return std::nullopt;
    auto asking = ai->listInsights(std::move(extraContext), std::move(items), std::move(locale),
                                   std::move(mode), std::move(title));
    const std::optional<QString> text = co_await std::move(asking);
    if (!text || text->trimmed().isEmpty())
        co_return std::nullopt;
    const QVariant value(text->trimmed());
    co_return value;
}

// One shown line: a round badge with the number or a bullet, then the words.
QWidget* lineRow(const QString& badge, const QString& text) {
    // Created without a parent: the labels become children of the row through its layout, and the
    // row itself gets its parent when the caller adds it to a layout.
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("aiInsightLine"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* mark = new QLabel(badge);
    mark->setObjectName(QStringLiteral("aiInsightBadge"));
    mark->setAlignment(Qt::AlignCenter);
    layout->addWidget(mark, 0, Qt::AlignTop);
    auto* words = new QLabel(text);
    words->setObjectName(QStringLiteral("aiInsightText"));
    words->setWordWrap(true);
    words->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(words, 1);
    // Sizes, fonts and colours depend on the theme tokens, so they are set here and not at
    // creation. The captured pointers are children of the row the function is bound to.
    bindTheme(row, [layout, mark, words](const ThemeTokens& t) {
        layout->setSpacing(t.space.m);
        const int side = t.scaled(24);
        mark->setFixedSize(side, side);
        mark->setFont(t.text(11, 700));
        // The first arg call fills %1 and %2, the second the lowest place left, %3. Half the side
        // as radius makes the square a circle: a side of 24 gives 12.
        mark->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: %3px;")
                                .arg(cssColour(t.background), cssColour(ink(t)))
                                .arg(side / 2));
        words->setFont(t.text(14));
        words->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(ink(t))));
    });
    return row;
}

// The sheet that shows stored insights; it closes with "regenerate" or "delete".
class InsightsViewSheet : public AiSheetFrame {
public:
    // Lines go into the column and buttons into the footer; the widgets are created first and
    // styled last, because the theme function at the end uses all the member pointers.
    explicit InsightsViewSheet(QString insights) : _insights(std::move(insights)) {
        const S s = currentTexts();
        setMaxHeightFraction(0.75);
        auto* header = new QHBoxLayout;
        _icon = new QLabel(QString(QChar(kAiIcon)));
        _icon->setAlignment(Qt::AlignCenter);
        header->addWidget(_icon);
        auto* titles = new QVBoxLayout;
        titles->setSpacing(0);
        _title = new QLabel(s.listInsights());
        titles->addWidget(_title);
        _powered = new QLabel(s.aiPoweredBy());
        titles->addWidget(_powered);
        header->addLayout(titles, 1);
        column()->addLayout(header);

        // The split is for display alone: _insights keeps the text as it was given, numbering and
        // bullets included, and that is what the copy button puts on the clipboard.
        for (const auto& [badge, text] : AiListInsightsViewModal::lines(_insights))
            column()->addWidget(lineRow(badge, text));

        // Takes up the spare height, so a short text stays at the top with its rows close
        // together.
        column()->addStretch(1);
        // The divider and the buttons stay in view under the scrolling lines.
        _divider = new QWidget;
        _divider->setFixedHeight(1);
        // The divider consists of nothing but its style sheet background, which this attribute
        // makes the widget paint.
        _divider->setAttribute(Qt::WA_StyledBackground);
        footer()->addWidget(_divider);

        auto* buttons = new QHBoxLayout;
        _regenerate = new QPushButton(s.howToAchieveRegenerate());
        _regenerate->setAccessibleName(s.howToAchieveRegenerate());
        _regenerate->setCursor(Qt::PointingHandCursor);
        connect(_regenerate, &QPushButton::clicked, this, [this] { closeWith(kRegenerate); });
        buttons->addWidget(_regenerate, 1);
        _copy = iconButton(kCopy, s.howToAchieveCopy());
        // Copying leaves the sheet open, unlike the other two actions. The message text is looked
        // up at the click, not taken from the texts read at construction.
        connect(_copy, &QToolButton::clicked, this, [this] {
            if (QClipboard* clipboard = QGuiApplication::clipboard())
                clipboard->setText(_insights);
            AppSnackbar::show(currentTexts().howToAchieveCopied(), {.type = SnackType::success});
        });
        buttons->addWidget(_copy);
        _delete = iconButton(kDelete, s.howToAchieveDelete());
        // A click handler cannot wait for the answer, so the question runs as its own coroutine,
        // and the sheet closes from there if the user agrees.
        connect(_delete, &QToolButton::clicked, this, [this] {
            async::fireAndForget(confirmDelete(this), QStringLiteral("insights delete"));
        });
        buttons->addWidget(_delete);
        footer()->addLayout(buttons);

        bindTheme(this, [this](const ThemeTokens& t) {
            const QColor fc = ink(t);
            column()->setSpacing(t.space.m);
            _icon->setFont(t.iconFont(t.icon.small));
            _icon->setFixedSize(t.tap.minimum - t.space.xs, t.tap.minimum - t.space.xs);
            _icon->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: %3px;")
                                     .arg(cssColour(fc), cssColour(inkAt(t, 0.12)))
                                     .arg(t.radius.medium));
            _title->setFont(t.text(18, 700));
            _title->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(fc)));
            _powered->setFont(t.text(12));
            _powered->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(inkAt(t, 0.6))));
            _divider->setStyleSheet(
                QStringLiteral("background: %1;").arg(cssColour(inkAt(t, 0.15))));
            // Regenerate is the emphasised button.
            _regenerate->setFont(t.text(15, 600));
            _regenerate->setMinimumHeight(t.tap.button);
            // The border is present without focus too, in the colour of the fill, so gaining focus
            // changes a colour and not the button's size. The three colours fill %1 to %3 first,
            // then the numbers take %4 and %5.
            _regenerate->setStyleSheet(
                QStringLiteral("QPushButton { color: %1; background: %2; border: 2px solid %2;"
                               " border-radius: %4px; padding: 0 %5px; }"
                               "QPushButton:focus { border-color: %3; }")
                    .arg(cssColour(t.background), cssColour(fc), cssColour(inkAt(t, 0.5)))
                    .arg(t.radius.card)
                    .arg(t.space.l));
            for (QToolButton* b : {_copy, _delete}) {
                b->setFont(t.iconFont(t.icon.standard));
                b->setFixedSize(t.tap.button, t.tap.button);
                b->setStyleSheet(
                    QStringLiteral("QToolButton { color: %1; background: %2; border: 2px solid %2;"
                                   " border-radius: %4px; }"
                                   "QToolButton:focus { border-color: %3; }")
                        .arg(cssColour(fc), cssColour(inkAt(t, 0.08)), cssColour(fc))
                        .arg(t.radius.card));
            }
        });
    }

private:
    // The text is a single icon glyph that says nothing to a screen reader, so the name serves as
    // both tooltip and accessible name. The icon font and the size come later, from the theme
    // function in the constructor.
    QToolButton* iconButton(char16_t glyph, const QString& name) {
        auto* b = new QToolButton;
        b->setText(QString(QChar(glyph)));
        b->setToolTip(name);
        b->setAccessibleName(name);
        // A tool button takes focus by Tab alone by default; this adds focus by click.
        b->setFocusPolicy(Qt::StrongFocus);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    }

    // Static, with the sheet in a QPointer, because the sheet can be destroyed while the dialog is
    // open; it is tested again after the wait. A dialog dismissed without a choice gives no value
    // and counts as "cancel".
    static QCoro::Task<void> confirmDelete(QPointer<InsightsViewSheet> sheet) {
        const S t = currentTexts();
        auto options = [t]() -> DialogOptions<bool> {
            return {{t.cancel(), false}, {t.delete_(), true}};
        };
        auto asking = showGenericDialog<bool>(sheet.data(), t.howToAchieveDelete(),
                                              t.howToAchieveDeleteConfirm(),
                                              MaterialIcon::deleteForever, options);
        const std::optional<bool> confirmed = co_await std::move(asking);
        if (sheet && confirmed.value_or(false))
            sheet->closeWith(kDelete_);
    }

    // The text as given, for copying. The widgets below belong to their Qt parents; the pointers
    // are kept for the theme function.
    QString _insights;
    QLabel* _icon = nullptr;
    QLabel* _title = nullptr;
    QLabel* _powered = nullptr;
    QWidget* _divider = nullptr;
    QPushButton* _regenerate = nullptr;
    QToolButton* _copy = nullptr;
    QToolButton* _delete = nullptr;
};

}  // namespace

// The index is the position in o.choices in show, so a new mode has to be added in both places in
// the same order. Index 0 and any unknown index give budget.
QString AiListInsightsModal::modeWord(int mode) {
    switch (mode) {
        case 1:
            return QStringLiteral("where_to_find");
        case 2:
            return QStringLiteral("tips");
        default:
            return QStringLiteral("budget");
    }
}

// Gives the language in lower case, followed by an underscore and the upper-case country if there
// is one. Withdrawn codes are replaced by their successors: language iw with country IL becomes
// he_IL, and country ZR becomes CD. Without a language the result is empty, even if a country is
// present.
QString AiListInsightsModal::localeText(const QString& localeCode) {
    static const QHash<QString, QString> languages = {
        {QStringLiteral("in"), QStringLiteral("id")}, {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("ji"), QStringLiteral("yi")}, {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")},
    };
    static const QHash<QString, QString> countries = {
        {QStringLiteral("BU"), QStringLiteral("MM")}, {QStringLiteral("DD"), QStringLiteral("DE")},
        {QStringLiteral("FX"), QStringLiteral("FR")}, {QStringLiteral("TP"), QStringLiteral("TL")},
        {QStringLiteral("YD"), QStringLiteral("YE")}, {QStringLiteral("ZR"), QStringLiteral("CD")},
    };
    const AppLocale locale = AppLocale::fromName(localeCode.trimmed());
    const QString language = locale.languageCode.toLower();
    if (language.isEmpty())
        return {};
    // The second argument is the fallback, so a code not in the table, such as de, passes through
    // unchanged.
    QString text = languages.value(language, language);
    const QString country = locale.countryCode.value_or(QString()).toUpper();
    if (!country.isEmpty())
        text += QLatin1Char('_') + countries.value(country, country);
    return text;
}

// Gives the insights text, or none when the user is not signed in, the sheet closes without a
// value, or the value is not a string.
QCoro::Task<std::optional<QString>> AiListInsightsModal::show(QPointer<QWidget> context,
                                                              ListModel list, QStringList items) {
    if (!requireAiSignIn())
        co_return std::nullopt;
    const S s = currentTexts();
    const QString title = list.title;
    AiRequestSheet::Options o;
    o.title = s.listInsights();
    o.hint = s.listInsightsContextHint();
    o.minLines = 1;
    o.maxLines = 3;
    o.generatingText = s.listInsightsGenerating();
    o.choices = {s.listInsightsModeBudget(), s.listInsightsModeWhereToFind(),
                 s.listInsightsModeTips()};
    const QString shown = title.trimmed();
    // The third part tells how much the request covers: with three items it is "3 " and the short
    // word for items, with no items a text of its own.
    o.pill = AiRequestSheet::Pill{
        s.listInsightsListContext(), shown.isEmpty() ? QStringLiteral("\u2026") : shown,
        items.isEmpty()
            ? s.listInsightsEmptyItems()
            : QString::number(items.size()) + QLatin1Char(' ') + s.listInsightsItemsShort()};
    // A blank title blocks the request; an empty item list does not.
    o.canGenerate = [title](const QString&) {
        return !title.trimmed().isEmpty();
    };
    // The locale is read when a request starts, not when the sheet opens. Title and items are
    // captured as copies, so the callback does not depend on this coroutine's variables.
    o.request = [title, items](QString extraContext, int mode) {
        return requestInsights(std::move(extraContext), items, localeText(uiLocaleCode()),
                               modeWord(mode), title);
    };
    auto* sheet = new AiRequestSheet(std::move(o));
    auto showing = showAiSheet(context, sheet, QStringLiteral("aiListInsightsModal"));
    const std::optional<QVariant> value = co_await std::move(showing);
    if (!value || value->metaType() != QMetaType::fromType<QString>())
        co_return std::nullopt;
    const QString insights = value->toString();
    co_return insights;
}

// Turns the text into pairs of badge and words, skipping blank lines. A number is tried first and
// kept as written: "2) Buy milk" gives "2" and "Buy milk". Then a leading bullet, hyphen or
// asterisk is replaced by the dot: "- Compare prices" gives the dot and "Compare prices". Any
// other line gets the dot and stays whole.
QList<std::pair<QString, QString>> AiListInsightsViewModal::lines(const QString& insights) {
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)[\\.\\)]\\s*(.*)$"));
    static const QRegularExpression bullet(QStringLiteral("^[\\x{2022}\\-\\*]\\s*(.*)$"));
    const QString dot = QStringLiteral("\u2022");
    QList<std::pair<QString, QString>> out;
    for (const QString& piece : insights.split(QLatin1Char('\n'))) {
        const QString line = piece.trimmed();
        if (line.isEmpty())
            continue;
        if (const QRegularExpressionMatch m = numbered.match(line); m.hasMatch())
            out.append({m.captured(1), m.captured(2)});
        else if (const QRegularExpressionMatch b = bullet.match(line); b.hasMatch())
            out.append({dot, b.captured(1)});
        else
            out.append({dot, line});
    }
    return out;
}

QCoro::Task<void> AiListInsightsViewModal::show(QPointer<QWidget> context, QString insights,
                                                std::function<void()> onDelete,
                                                std::function<void()> onRegenerate) {
    auto* sheet = new InsightsViewSheet(std::move(insights));
    auto showing = showAiSheet(context, sheet, QStringLiteral("aiListInsightsViewModal"));
    // No value means the sheet was dismissed, and then neither callback runs. An empty callback is
    // skipped as well, so a caller may leave out an action.
    const std::optional<QVariant> value = co_await std::move(showing);
    // The sheet is closed by now: the actions run after it.
    if (value && value->toString() == kRegenerate && onRegenerate)
        onRegenerate();
    else if (value && value->toString() == kDelete_ && onDelete)
        onDelete();
}

}  // namespace brevola
