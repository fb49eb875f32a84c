#pragma once
// The AI assistant behind the prompt fields: it drafts a task, a note or a checklist from a
// few words. Every failure (no signed-in user, the network, an answer of the wrong shape)
// comes back as no proposal; the caller shows its one error text.

#include "models/theme_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace brevola {

enum class AiType { task, note, list };

struct AiTaskProposal {
    QString title;
    QString description;
    bool operator==(const AiTaskProposal&) const = default;
};

struct AiNoteProposal {
    QString title;
    QString description;
    bool operator==(const AiNoteProposal&) const = default;
};

struct AiListProposal {
    QString title;
    QString content;  // the items as one text separated by commas, as the service wrote it
    bool operator==(const AiListProposal&) const = default;
};

class AiService {
public:
    virtual ~AiService() = default;

    virtual QCoro::Task<std::optional<AiTaskProposal>> createTask(QString prompt) = 0;
    virtual QCoro::Task<std::optional<AiNoteProposal>> createNote(QString prompt) = 0;
    virtual QCoro::Task<std::optional<AiListProposal>> createList(QString prompt) = 0;
    // A plan for a task (one step per line) from its description, the user's extra context,
    // a style ("step_by_step", "quick_tips" or "detailed") and its title. A service that
    // cannot plan gives none.
    virtual QCoro::Task<std::optional<QString>> howToAchieveTask(QString description,
                                                                 QString extraContext,
                                                                 QString style, QString title) {
        Q_UNUSED(description);
        Q_UNUSED(extraContext);
        Q_UNUSED(style);
        Q_UNUSED(title);
        co_return std::nullopt;
    }
    // The step-by-step plan of a task as it stands, without extra context.
    virtual QCoro::Task<std::optional<QString>> howToAchieve(QString title, QString description) {
        return howToAchieveTask(std::move(description), QString(), QStringLiteral("step_by_step"),
                                std::move(title));
    }
    // A colour theme from a few words (an empty prompt asks for a surprise).
    virtual QCoro::Task<std::optional<ThemeModel>> createTheme(QString prompt) {
        Q_UNUSED(prompt);
        co_return std::nullopt;
    }
    // Insights on a checklist: mode "budget", "where_to_find", "tips" or a summary.
    virtual QCoro::Task<std::optional<QString>> listInsights(QString extraContext,
                                                             QStringList items, QString locale,
                                                             QString mode, QString title) {
        Q_UNUSED(extraContext);
        Q_UNUSED(items);
        Q_UNUSED(locale);
        Q_UNUSED(mode);
        Q_UNUSED(title);
        co_return std::nullopt;
    }
};

}  // namespace brevola
