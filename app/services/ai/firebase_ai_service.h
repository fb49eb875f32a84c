#pragma once
// The AI assistants over the cloud function `aiGenerate` of the app's cloud project: one
// HTTPS POST per request with the signed-in user's ID token, one text back. The function
// picks the model; nothing here holds a model name, key or quota. Every operation gives its
// result or none and never throws; nothing is retried or logged (the token least of all).

#include "cloud/cloud_config.h"
#include "services/ai/ai_service.h"

#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace brevola {

namespace cloud {
class AuthClient;
class HttpsFunctionClient;
}  // namespace cloud

class FirebaseAiService : public AiService {
public:
    static constexpr std::chrono::seconds kLimit{70};

    // Gives the signed-in user's ID token; an empty text means nobody is signed in.
    using TokenSource = std::function<QCoro::Task<QString>()>;

    // The function's address comes from the configuration (region, domain, project id, or
    // the emulator's or a given base address).
    FirebaseAiService(cloud::CloudConfig config, QNetworkAccessManager* network, TokenSource token);
    ~FirebaseAiService() override;

    // The token source of the signed-in user of an authentication client (none: nobody).
    static TokenSource tokenOf(QPointer<cloud::AuthClient> auth);

    QCoro::Task<std::optional<AiTaskProposal>> createTask(QString prompt) override;
    QCoro::Task<std::optional<AiNoteProposal>> createNote(QString prompt) override;
    QCoro::Task<std::optional<AiListProposal>> createList(QString prompt) override;
    QCoro::Task<std::optional<ThemeModel>> createTheme(QString prompt) override;
    QCoro::Task<std::optional<QString>> listInsights(QString extraContext, QStringList items,
                                                     QString locale, QString mode,
                                                     QString title) override;
    QCoro::Task<std::optional<QString>> howToAchieveTask(QString description, QString extraContext,
                                                         QString style, QString title) override;

    // A reply without its fence: trimmed, a leading "```" line and a trailing "```" cut off.
    static QString _cleanJson(QString text);

    // The system texts and prompts of the requests.
    static QString taskSystemText();
    static QString noteSystemText();
    static QString listSystemText();
    static QString themeSystemText();
    static QString listInsightsSystemText(const QString& locale, const QString& mode);
    static QString listInsightsPrompt(const QString& extraContext, const QStringList& items,
                                      const QString& title);
    static QString howToSystemText(const QString& style);
    static QString howToPrompt(const QString& description, const QString& extraContext,
                               const QString& title);

private:
    friend class FirebaseAiServiceProbe;

    // The reply's text; throws on every failure (no user, the token, the connection, the
    // time limit, a reply that is not a JSON object, an error reply).
    QCoro::Task<QString> _generate(QString prompt, QString system, double temperature,
                                   bool jsonOutput = false);
    // A JSON kind's object: none for an empty reply, one that is not JSON or not an object,
    // and every failure.
    QCoro::Task<std::optional<QVariantMap>> _generateObject(QString prompt, QString system,
                                                            double temperature);
    // A text kind's cleaned reply: none when it is empty and for every failure.
    QCoro::Task<std::optional<QString>> _generateText(QString prompt, QString system,
                                                      double temperature);

    std::unique_ptr<cloud::HttpsFunctionClient> _client;
};

}  // namespace brevola
