/*
 * Builds the request sheet for one task's plan, shows it, and hands back the text it closes with.
 * The sheet gets two callbacks: one decides whether a request may start, the other runs
 * requestPlan with the style index turned into its wire word. The plan travels through the sheet
 * as a QVariant holding a QString and is unpacked again at the end of show.
 */
#include "views/ai/ai_how_to_modal.h"

#include "generated/current_texts.h"
#include "services/ai/ai_service.h"
#include "views/ai/ai_sheet_parts.h"
#include "widgets/control_services.h"
#include "widgets/require_ai_sign_in.h"

namespace brevola {
namespace {

QCoro::Task<std::optional<QVariant>> requestPlan(QString description, QString extraContext,
                                                 QString style, QString title) {
    const std::shared_ptr<AiService> ai = controlServices().ai;
    if (!ai)
        co_return std::nullopt;
    auto asking = ai->howToAchieveTask(std::move(description), std::move(extraContext),
                                       std::move(style), std::move(title));
    const std::optional<QString> plan = co_await std::move(asking);
    // A blank answer counts as no plan, so a text of spaces alone never becomes a result.
    if (!plan || plan->trimmed().isEmpty())
        co_return std::nullopt;
    const QVariant value(plan->trimmed());
    co_return value;
}

}  // namespace

// The index is the position in o.choices below, so both must keep the same order; 0 and unknown
// indexes give step_by_step.
QString AiHowToModal::styleWord(int style) {
    switch (style) {
        case 1:
            return QStringLiteral("quick_tips");
        case 2:
            return QStringLiteral("detailed");
        default:
            return QStringLiteral("step_by_step");
    }
}

QCoro::Task<std::optional<QString>> AiHowToModal::show(QPointer<QWidget> context, TaskModel task) {
    if (!requireAiSignIn())
        co_return std::nullopt;
    const S s = currentTexts();
    const QString title = task.title;
    const QString description = task.text;
    AiRequestSheet::Options o;
    o.title = s.howToAchieve();
    o.hint = s.howToAchieveContextHint();
    o.minLines = 1;
    o.maxLines = 3;
    o.generatingText = s.howToAchieveGenerating();
    o.choices = {s.howToAchieveStyleStep(), s.howToAchieveStyleQuick(),
                 s.howToAchieveStyleDetailed()};
    // Trimmed for the pill alone; the request sends the title as stored.
    const QString shown = title.trimmed();
    o.pill = AiRequestSheet::Pill{s.howToAchieveTaskContext(),
                                  shown.isEmpty() ? QStringLiteral("\u2026") : shown, QString()};
    // The typed context is ignored because it is optional: a title that is not blank is enough.
    o.canGenerate = [title](const QString&) {
        return !title.trimmed().isEmpty();
    };
    o.request = [title, description](QString extra, int style) {
        return requestPlan(description, std::move(extra), styleWord(style), title);
    };
    auto* sheet = new AiRequestSheet(std::move(o));
    auto showing = showAiSheet(context, sheet, QStringLiteral("aiHowToModal"));
    const std::optional<QVariant> value = co_await std::move(showing);
    if (!value || value->metaType() != QMetaType::fromType<QString>())
        co_return std::nullopt;
    const QString plan = value->toString();
    co_return plan;
}

}  // namespace brevola
