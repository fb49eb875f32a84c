#pragma once
// The AI assistant behind the prompt fields: it drafts a task, a note or a checklist from a
// few words. Every failure (no signed-in user, the network, an answer of the wrong shape)
// comes back as no proposal; the caller shows its one error text.

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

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
    QStringList items;
    bool operator==(const AiListProposal&) const = default;
};

class AiService {
public:
    virtual ~AiService() = default;

    virtual QCoro::Task<std::optional<AiTaskProposal>> createTask(QString prompt) = 0;
    virtual QCoro::Task<std::optional<AiNoteProposal>> createNote(QString prompt) = 0;
    virtual QCoro::Task<std::optional<AiListProposal>> createList(QString prompt) = 0;
};

}  // namespace brevola
