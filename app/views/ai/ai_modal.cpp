/*
 * Runs the create flow for one kind of record: it checks sign-in, opens a request sheet set up for
 * that kind and unwraps the value the sheet closes with. The sheet gets its texts, an emptiness
 * test and a request callback from optionsFor, and the callback leads to requestDraft once the
 * user generates. There the service's typed proposal becomes an AiResult inside a QVariant, which
 * show takes out again.
 */
#include "views/ai/ai_modal.h"

#include "generated/current_texts.h"
#include "views/ai/ai_sheet_parts.h"
#include "widgets/control_services.h"
#include "widgets/require_ai_sign_in.h"

namespace brevola {
namespace {

// The draft of a kind for the prompt as typed; none for every failure.
QCoro::Task<std::optional<QVariant>> requestDraft(AiType type, QString prompt) {
    // The coroutine keeps its own reference, so the service stays alive while a request is
    // suspended, whatever happens to the shared services meanwhile.
    const std::shared_ptr<AiService> ai = controlServices().ai;
    if (!ai)
        co_return std::nullopt;
    std::optional<AiResult> result;
    switch (type) {
        case AiType::task: {
            auto asking = ai->createTask(prompt);
            const std::optional<AiTaskProposal> p = co_await std::move(asking);
            if (p)
                result = AiResult{{QStringLiteral("title"), p->title},
                                  {QStringLiteral("description"), p->description}};
            break;
        }
        case AiType::note: {
            auto asking = ai->createNote(prompt);
            const std::optional<AiNoteProposal> p = co_await std::move(asking);
            if (p)
                result = AiResult{{QStringLiteral("title"), p->title},
                                  {QStringLiteral("description"), p->description}};
            break;
        }
        case AiType::list: {
            auto asking = ai->createList(prompt);
            const std::optional<AiListProposal> p = co_await std::move(asking);
            if (p)
                result = AiResult{{QStringLiteral("title"), p->title},
                                  {QStringLiteral("content"), p->content}};
            break;
        }
    }
    if (!result)
        co_return std::nullopt;
    // The sheet handles results of different types, so the draft travels as a QVariant; show must
    // ask for the same type, AiResult, to get it back.
    const QVariant value = QVariant::fromValue(*result);
    co_return value;
}

AiRequestSheet::Options optionsFor(AiType type) {
    const S s = currentTexts();
    AiRequestSheet::Options o;
    o.minLines = 2;
    o.maxLines = 4;
    o.generatingText = s.generating();
    switch (type) {
        case AiType::task:
            o.title = s.aiTask();
            o.hint = s.describeTask();
            o.suggestions = {s.aiSuggestionTask1(), s.aiSuggestionTask2(), s.aiSuggestionTask3()};
            break;
        case AiType::note:
            o.title = s.aiNote();
            o.hint = s.describeNote();
            o.suggestions = {s.aiSuggestionNote1(), s.aiSuggestionNote2(), s.aiSuggestionNote3()};
            break;
        case AiType::list:
            o.title = s.aiList();
            o.hint = s.describeList();
            o.suggestions = {s.aiSuggestionList1(), s.aiSuggestionList2(), s.aiSuggestionList3()};
            break;
    }
    // Trimming serves the test only. A field with just spaces is refused, while " buy milk "
    // passes and is sent with its spaces.
    o.canGenerate = [](const QString& text) {
        return !text.trimmed().isEmpty();
    };
    // The callback outlives this function, so the type is captured by value. The unused int is the
    // index of the chosen chip; no choices are set here.
    o.request = [type](QString text, int) {
        return requestDraft(type, std::move(text));
    };
    return o;
}

}  // namespace

QCoro::Task<std::optional<AiResult>> AiModal::show(QPointer<QWidget> context, AiType type) {
    if (!requireAiSignIn())
        co_return std::nullopt;
    // Ownership passes to showAiSheet, which deletes the sheet itself when there is no navigator,
    // so the pointer must not be used after that call.
    auto* sheet = new AiRequestSheet(optionsFor(type));
    auto showing = showAiSheet(context, sheet, QStringLiteral("aiModal"));
    const std::optional<QVariant> value = co_await std::move(showing);
    if (!value || !value->canConvert<AiResult>())
        co_return std::nullopt;
    const AiResult result = value->value<AiResult>();
    co_return result;
}

}  // namespace brevola
