/*
 * Turns the assistant's requests into calls of one cloud function and its answers into proposals.
 * Each request method builds a user prompt and a system text, then goes through _generateObject
 * for a JSON answer or _generateText for plain text; both call _generate, which sends the request,
 * and both turn exceptions and empty answers into nullopt. The keys named in the system texts are
 * the ones the create methods and ThemeModel::fromAiJson read back, so texts and readers have to
 * change together. The calls share one function client, made in the constructor.
 */
#include "services/ai/firebase_ai_service.h"

#include "cloud/auth/auth_client.h"
#include "cloud/functions/https_function_client.h"
#include "cloud/functions/ordered_json.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <exception>

namespace brevola {
namespace {

const QString kFunction = QStringLiteral("aiGenerate");

// System texts are written as indented blocks: each line but the empty ones begins with four
// spaces, and the text ends with a line feed and four spaces.
QString block(const QStringList& lines) {
    QStringList out;
    // The lines "a", "" and "b" become "    a", an empty line, "    b" and a last line of four
    // spaces.
    for (const QString& line : lines)
        out << (line.isEmpty() ? line : QStringLiteral("    ") + line);
    return out.join(QLatin1Char('\n')) + QStringLiteral("\n    ");
}

QString createSystemText(const QString& kind, const QString& plural, const QString& details,
                         const QString& contentLine) {
    // The three-argument arg() fills its places in one pass, so a percent mark inside an inserted
    // text is not taken for another place. contentLine is the last member of the JSON sample and
    // so comes without a trailing comma.
    return block({
        QStringLiteral("You are a %1 generation assistant. Convert user messages into structured "
                       "%2 with clear titles and %3.")
            .arg(kind, plural, details),
        QString(),
        QStringLiteral("Always respond with a JSON object in this exact format without any "
                       "markdown:"),
        QStringLiteral("{"),
        QStringLiteral("  \"title\": \"Clear, concise %1 title\",").arg(kind),
        QStringLiteral("  ") + contentLine,
        QStringLiteral("}"),
        QString(),
        QStringLiteral("Make titles actionable and descriptions helpful for completing the task."),
    });
}

// auth is taken by value, so the coroutine's frame has its own guarded pointer, which reads as
// null once the client is destroyed. Without a client or a signed-in user the token is the empty
// text rather than an error.
QCoro::Task<QString> idToken(QPointer<cloud::AuthClient> auth) {
    if (!auth || !auth->currentUser())
        co_return QString();
    auto fetching = auth->getIdToken();
    const QString token = co_await std::move(fetching);
    co_return token;
}

QString currencyLine(const QString& locale) {
    if (locale.isEmpty())
        return QStringLiteral(
            "Use a reasonable default currency unless the extra context "
            "specifies one.");
    return QStringLiteral("The user is in locale \"") + locale +
           QStringLiteral(
               "\". Use the standard currency and price ranges typical for that "
               "locale (e.g. EUR for de_DE / el_GR / es_ES / fr_FR / it_IT / pt_PT, "
               "USD for en_US, GBP for en_GB, BRL for pt_BR, KRW for ko_KR, INR for "
               "hi_IN). Use the correct symbol and realistic local prices.");
}

// The locale matters only to the budget mode, and a mode that matches none of the three names gets
// the summary. The lines are joined without indentation, so only the first one stands behind the
// four spaces the caller has already written.
QString modeBlock(const QString& mode, const QString& locale) {
    QStringList lines;
    if (mode == QStringLiteral("budget")) {
        lines = {QStringLiteral("Produce a BUDGET ESTIMATE for the list."),
                 QStringLiteral("- For each item, output one line in the format: "
                                "\"\u2022 <item> \u2014 <approx price with currency>\""),
                 QStringLiteral("- End with a single line: \"Total: <sum>\""),
                 QStringLiteral("- ") + currencyLine(locale),
                 QStringLiteral("- Be pragmatic and honest about price ranges; prefer a single "
                                "realistic figure.")};
    } else if (mode == QStringLiteral("where_to_find")) {
        lines = {QStringLiteral("Produce WHERE-TO-FIND suggestions."),
                 QStringLiteral("- For each item, output one line in the format: \"\u2022 <item> "
                                "\u2014 <1-3 realistic stores, websites, or categories of "
                                "places>\""),
                 QStringLiteral("- Keep it short \u2014 no long explanations.")};
    } else if (mode == QStringLiteral("tips")) {
        lines = {QStringLiteral("Produce 4-7 PRACTICAL TIPS for this kind of list."),
                 QStringLiteral("- Mix of: alternatives, eco / budget options, seasonality, "
                                "warnings, order-of-buying tips."),
                 QStringLiteral("- Number each tip: \"1. \", \"2. \" \u2026"),
                 QStringLiteral("- Short, concrete, one idea per line.")};
    } else {
        lines = {QStringLiteral("Produce a helpful summary as a short bulleted list.")};
    }
    return lines.join(QLatin1Char('\n'));
}

// "step_by_step" has no branch of its own: it and any unknown style get the plan of 4-7 steps at
// the end.
QString styleLine(const QString& style) {
    if (style == QStringLiteral("quick_tips"))
        return QStringLiteral(
            "Keep it concise: 3-5 short bullet tips. Each line starts with "
            "\"\u2022 \".");
    if (style == QStringLiteral("detailed"))
        return QStringLiteral(
            "Provide a thorough plan: 6-10 numbered steps with brief "
            "explanations. Each step starts with \"1. \", \"2. \" etc.");
    return QStringLiteral(
        "Provide a practical step-by-step plan: 4-7 numbered steps. Each step "
        "starts with \"1. \", \"2. \" etc.");
}

}  // namespace

FirebaseAiService::FirebaseAiService(cloud::CloudConfig config, QNetworkAccessManager* network,
                                     TokenSource token)
    : _client(std::make_unique<cloud::HttpsFunctionClient>(std::move(config), network,
                                                           std::move(token))) {}

// Defaulted here, where HttpsFunctionClient is a complete type, as the unique_ptr needs that to
// delete the client.
FirebaseAiService::~FirebaseAiService() = default;

FirebaseAiService::TokenSource FirebaseAiService::tokenOf(QPointer<cloud::AuthClient> auth) {
    // Each call of the closure starts a fresh idToken task, so the user is looked up when the
    // token is wanted, not when the source is made. The closure is no coroutine itself: idToken
    // gets its own copy of auth, so a suspended task does not depend on the captures.
    return [auth] {
        return idToken(auth);
    };
}

// ---- texts

QString FirebaseAiService::taskSystemText() {
    return createSystemText(
        QStringLiteral("task"), QStringLiteral("tasks"), QStringLiteral("descriptions"),
        QStringLiteral("\"description\": \"Detailed task description with steps or context\""));
}

QString FirebaseAiService::noteSystemText() {
    return createSystemText(
        QStringLiteral("note"), QStringLiteral("notes"), QStringLiteral("descriptions"),
        QStringLiteral("\"description\": \"Detailed note description with steps or context\""));
}

QString FirebaseAiService::listSystemText() {
    // Asks for the items inside one string, since AiListProposal carries its content as text and
    // createList reads it as such.
    return createSystemText(QStringLiteral("list"), QStringLiteral("lists"),
                            QStringLiteral("content"),
                            QStringLiteral("\"content\": \"Content of the list with items(String) "
                                           "like: \"content\" : \"item1, item2, item3\"\""));
}

QString FirebaseAiService::themeSystemText() {
    // Asks for colours as text, which ThemeModel::fromAiJson parses as decimal, or as hexadecimal
    // after 0x.
    return block({
        QStringLiteral("You are a theme assistant. Create color themes for a task management app "
                       "based on user requests or random(NOT ALWAYS THE SAME) if user message is "
                       "empty."),
        QString(),
        QStringLiteral("Rules:"),
        QStringLiteral("- Create something different every time."),
        QStringLiteral("- The primary and the background color must not be similar."),
        QStringLiteral("- Avoid very aggressive colors such as pure red or pure green."),
        QStringLiteral("- The font color must contrast well with both the primary and the "
                       "background color."),
        QString(),
        QStringLiteral("Respond with one raw JSON object only, without any markdown and without "
                       "code fences, in this exact format:"),
        QStringLiteral("{"),
        QStringLiteral("  \"title\": \"Clear, concise theme title max 2 words\","),
        QStringLiteral("  \"primary\": \"the primary color as a 32-bit ARGB integer written as a "
                       "string\","),
        QStringLiteral("  \"backGroundprimary\": \"the background color as a 32-bit ARGB integer "
                       "written as a string, different from primary with good contrast\","),
        QStringLiteral("  \"fontColor\": \"the font color as a 32-bit ARGB integer written as a "
                       "string, never equal to primary, may equal backGroundprimary\","),
        QStringLiteral("  \"fontFamily\": \"a common font family available in Google Fonts that "
                       "matches the look of the theme\""),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("SOS THE THEME SHOULD HAVE GOOD CONTRAST"),
    });
}

QString FirebaseAiService::listInsightsSystemText(const QString& locale, const QString& mode) {
    // The pieces carry their own indentation, as this text does not go through block. The four
    // spaces at the end indent the locale line; without a locale they stay as a line of blanks.
    QString text = QStringLiteral(
        "    You are an assistant that enriches shopping / packing / checklist lists with useful "
        "info.\n"
        "    Respond in the SAME LANGUAGE as the list title / items.\n"
        "    ");
    if (!locale.isEmpty())
        text += QStringLiteral("User locale: ") + locale +
                QStringLiteral(
                    " \u2014 prefer regionally relevant stores, currencies, seasons, and "
                    "availability.");
    text += QStringLiteral(
        "\n"
        "    Plain text only. No markdown headers, no code blocks, no JSON. No preamble. No "
        "closing remark.\n"
        "    Keep each line short (under 120 chars).\n"
        "\n"
        "    ");
    text += modeBlock(mode, locale);
    text += QStringLiteral("\n    ");
    return text;
}

QString FirebaseAiService::listInsightsPrompt(const QString& extraContext, const QStringList& items,
                                              const QString& title) {
    // For the title "Trip" and the items "tent" and "rope" this gives "List title: Trip",
    // "Items:", "- tent" and "- rope", one to a line.
    QString prompt = QStringLiteral("List title: ") + title + QStringLiteral("\nItems:\n");
    if (items.isEmpty())
        prompt += QStringLiteral("(none yet \u2014 base your answer on the list title alone)\n");
    for (const QString& item : items) prompt += QStringLiteral("- ") + item + QLatin1Char('\n');
    const QString context = extraContext.trimmed();
    if (!context.isEmpty())
        prompt += QStringLiteral("\nExtra context from user: ") + context + QLatin1Char('\n');
    return prompt;
}

QString FirebaseAiService::howToSystemText(const QString& style) {
    return block({
        QStringLiteral("You are a helpful coach. Given a task, produce clear, actionable "
                       "instructions the user can follow to complete it."),
        QString(),
        QStringLiteral("Rules:"),
        QStringLiteral("- Respond in the SAME LANGUAGE as the task title / description."),
        QStringLiteral("- Plain text only. No markdown headers, no code blocks, no JSON."),
        QStringLiteral("- ") + styleLine(style),
        QStringLiteral("- No preamble. No closing remark. Just the steps."),
        QStringLiteral("- Keep each line short (ideally under 120 chars)."),
    });
}

QString FirebaseAiService::howToPrompt(const QString& description, const QString& extraContext,
                                       const QString& title) {
    QString prompt = QStringLiteral("Task title: ") + title + QLatin1Char('\n');
    // The description's line is written in every case: a blank one becomes "(none)", while other
    // text is sent as it is, outer spaces included. The context is trimmed, and left out when
    // nothing remains.
    prompt += QStringLiteral("Task description: ") +
              (description.trimmed().isEmpty() ? QStringLiteral("(none)") : description) +
              QLatin1Char('\n');
    const QString context = extraContext.trimmed();
    if (!context.isEmpty())
        prompt += QStringLiteral("Extra context from user: ") + context + QLatin1Char('\n');
    prompt += QStringLiteral("\nHow can I achieve this task?\n");
    return prompt;
}

// Takes a Markdown code fence off an answer, for plain text as well as JSON. The trim comes first,
// as the fence is looked for only at the very start and end.
QString FirebaseAiService::_cleanJson(QString text) {
    text = text.trimmed();
    const QString fence = QStringLiteral("```");
    // The whole first line goes, with a language word such as json behind the fence. If there is
    // no line feed, indexOf gives -1 and mid(0) leaves the text as it is.
    if (text.startsWith(fence))
        text = text.mid(text.indexOf(QLatin1Char('\n')) + 1);
    if (text.endsWith(fence))
        text = text.left(text.lastIndexOf(fence));
    return text.trimmed();
}

// ---- requests

QCoro::Task<QString> FirebaseAiService::_generate(QString prompt, QString system,
                                                  double temperature, bool jsonOutput) {
    // Failures are not handled here: an exception from the call passes through to _generateObject
    // or _generateText, which turn it into nullopt.
    cloud::OrderedJson data;
    data.add(QStringLiteral("system"), system)
        .add(QStringLiteral("prompt"), prompt)
        .add(QStringLiteral("temperature"), temperature)
        .add(QStringLiteral("json"), jsonOutput);
    auto calling = _client->call(kFunction, std::move(data), kLimit);
    const QJsonValue result = co_await std::move(calling);
    // toObject and toString give empty values for the wrong type, so an answer that is no object,
    // or has no string under "text", comes out as the empty text and not as an exception.
    const QString text = result.toObject().value(QStringLiteral("text")).toString();
    co_return text;
}

QCoro::Task<std::optional<QVariantMap>> FirebaseAiService::_generateObject(QString prompt,
                                                                           QString system,
                                                                           double temperature) {
    QString text;
    // An exception thrown inside _generate surfaces at the co_await, so the await has to stand
    // inside the try block; starting the task there would not be enough.
    try {
        auto generating = _generate(std::move(prompt), std::move(system), temperature, true);
        text = co_await std::move(generating);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
    if (text.isEmpty())
        co_return std::nullopt;
    // Broken JSON gives a null document, so the one isObject test turns away both unreadable text
    // and a valid array. A fenced object loses its fence in _cleanJson and passes, while [1, 2]
    // gives nullopt.
    const QJsonDocument doc = QJsonDocument::fromJson(_cleanJson(text).toUtf8());
    if (!doc.isObject())
        co_return std::nullopt;
    const QVariantMap map = doc.object().toVariantMap();
    co_return map;
}

QCoro::Task<std::optional<QString>> FirebaseAiService::_generateText(QString prompt, QString system,
                                                                     double temperature) {
    QString text;
    try {
        auto generating = _generate(std::move(prompt), std::move(system), temperature, false);
        text = co_await std::move(generating);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
    // Emptiness is tested after the cleaning, since an answer of nothing but blanks or an empty
    // fenced block becomes empty only then.
    const QString cleaned = _cleanJson(text);
    if (cleaned.isEmpty())
        co_return std::nullopt;
    co_return cleaned;
}

QCoro::Task<std::optional<AiTaskProposal>> FirebaseAiService::createTask(QString prompt) {
    auto asking = _generateObject(std::move(prompt), taskSystemText(), 1.3);
    const std::optional<QVariantMap> map = co_await std::move(asking);
    if (!map)
        co_return std::nullopt;
    // A key that is missing reads as the empty text, so a proposal can come back with an empty
    // title or description; nullopt stands for having no object at all.
    const AiTaskProposal proposal{map->value(QStringLiteral("title")).toString(),
                                  map->value(QStringLiteral("description")).toString()};
    co_return proposal;
}

QCoro::Task<std::optional<AiNoteProposal>> FirebaseAiService::createNote(QString prompt) {
    // Takes the same path as createTask, at the same temperature; only the system text and the
    // proposal type differ.
    auto asking = _generateObject(std::move(prompt), noteSystemText(), 1.3);
    const std::optional<QVariantMap> map = co_await std::move(asking);
    if (!map)
        co_return std::nullopt;
    const AiNoteProposal proposal{map->value(QStringLiteral("title")).toString(),
                                  map->value(QStringLiteral("description")).toString()};
    co_return proposal;
}

QCoro::Task<std::optional<AiListProposal>> FirebaseAiService::createList(QString prompt) {
    auto asking = _generateObject(std::move(prompt), listSystemText(), 1.3);
    const std::optional<QVariantMap> map = co_await std::move(asking);
    if (!map)
        co_return std::nullopt;
    // The content goes on as one comma-separated text; the list screens split it.
    const AiListProposal proposal{map->value(QStringLiteral("title")).toString(),
                                  map->value(QStringLiteral("content")).toString()};
    co_return proposal;
}

QCoro::Task<std::optional<ThemeModel>> FirebaseAiService::createTheme(QString prompt) {
    // A blank prompt is replaced, so the request does not go out without words. The test trims,
    // but a prompt with words in it goes on untrimmed.
    if (prompt.trimmed().isEmpty())
        prompt = QStringLiteral("Surprise me with a fresh theme.");
    auto asking = _generateObject(std::move(prompt), themeSystemText(), 1.5);
    const std::optional<QVariantMap> map = co_await std::move(asking);
    if (!map)
        co_return std::nullopt;
    // fromAiJson reads missing or unreadable colours as 0, so they do not turn the answer into
    // nullopt.
    const ThemeModel theme = ThemeModel::fromAiJson(*map);
    co_return theme;
}

QCoro::Task<std::optional<QString>> FirebaseAiService::listInsights(QString extraContext,
                                                                    QStringList items,
                                                                    QString locale, QString mode,
                                                                    QString title) {
    // The context, items and title go into the prompt, while locale and mode shape only the system
    // text.
    auto asking = _generateText(listInsightsPrompt(extraContext, items, title),
                                listInsightsSystemText(locale, mode), 0.8);
    const std::optional<QString> text = co_await std::move(asking);
    co_return text;
}

QCoro::Task<std::optional<QString>> FirebaseAiService::howToAchieveTask(QString description,
                                                                        QString extraContext,
                                                                        QString style,
                                                                        QString title) {
    // The style picks one line of the system text; the other three arguments make up the prompt.
    // An empty extraContext or a blank description still gives a complete request.
    auto asking =
        _generateText(howToPrompt(description, extraContext, title), howToSystemText(style), 0.7);
    const std::optional<QString> text = co_await std::move(asking);
    co_return text;
}

}  // namespace brevola
