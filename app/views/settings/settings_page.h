#pragma once
// The settings page: one scrolling list of rows in four titled sections under its own app
// bar (language, themes and the background image, the editor forms and defaults, the
// synchronisation, the account, the links), the social row and the version line. Its own
// operations are the language sheet, the links, the theme and background operations
// (settings_themes.cpp) and the sign-out and account deletion (settings_account.cpp).

#include "models/theme_model.h"
#include "shell/page.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace brevola {

class AppScope;
class LiveTile;
class PencilLoadingIndicator;
class SharedPreferencesService;
class SettingsTile;
class SyncService;
class SyncSettingsTile;
namespace cloud {
class CallableFunctions;
}

// The page's app bar: back arrow, "Settings" and the login or logout badge that follows the
// authentication state at once.
class SettingsAppBar : public QWidget {
    Q_OBJECT
public:
    SettingsAppBar(AppScope* scope, std::function<void()> onLogout, QWidget* parent = nullptr);

    QToolButton* backButton() const { return _back; }
    QToolButton* actionButton() const { return _action; }
    bool showsLogin() const { return _login; }
    // While held, the back arrow and the badge do nothing (a sign-out is running).
    void setHeld(bool held);
    void applyTheme(const ThemeTokens& t);
    void retranslate();
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppScope* _scope;
    std::function<void()> _onLogout;
    QToolButton* _back;
    QLabel* _title;
    QToolButton* _action;
    bool _login = true;
};

class SettingsPage : public Page {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 700;

    // What the account operations reach beyond the scope (tests give their own).
    struct Services {
        SyncService* sync = nullptr;                          // none: the process-wide engine
        std::shared_ptr<cloud::CallableFunctions> callables;  // none: the scope's
        std::chrono::milliseconds pushLimit{5000};
        std::chrono::milliseconds cleanupLimit{6000};
    };
    // The services the entry point gives new pages; returns the previous ones.
    static Services setDefaultServices(Services services);
    static const Services& defaultServices();

    explicit SettingsPage(AppScope* scope, Services services = defaultServices(),
                          QWidget* parent = nullptr);
    ~SettingsPage() override;

    SettingsAppBar* appBar() const { return _appBar; }
    QWidget* column() const { return _column; }
    bool isBusy() const { return _busy; }
    // The version text of this run, empty until it was read once.
    static QString versionLine();

    // -- The page's operations, started by its rows.
    void pickLangSheet();
    void websiteUrl();
    void contactMail();
    void shareApplication();
    // Themes and background (settings_themes.cpp).
    void gotoThemes();
    void defaultThemes();
    static QCoro::Task<void> applyTheme(QPointer<SettingsPage> self,
                                        std::optional<ThemeModel> theme);
    void pickImage();
    void imageFitDialog();
    void deleteBackgroundImage();
    // Sign-out and account deletion (settings_account.cpp).
    void logoutAlert();
    void deleteAccountAlert();

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

private:
    friend class DeleteAccountDialog;
    void rebuild();
    void setBusy(bool busy);
    SyncService& sync() const;
    void addSection(QVBoxLayout* column, const QString& title);
    SettingsTile* addRow(QVBoxLayout* column, char16_t icon, QString title,
                         std::optional<QString> subtitle, std::function<void()> tap,
                         std::optional<QString> image = std::nullopt);
    bool signedIn() const;

    static QCoro::Task<void> loadBrevolaInfo(QPointer<SettingsPage> self);
    static QCoro::Task<void> languageSheet(QPointer<SettingsPage> self);
    static QCoro::Task<void> savedThemesSheet(QPointer<SettingsPage> self);
    static QCoro::Task<void> defaultThemesSheet(QPointer<SettingsPage> self);
    static QCoro::Task<void> pickImageTask(QPointer<SettingsPage> self);
    static QCoro::Task<void> fitDialog(QPointer<SettingsPage> self);
    static QCoro::Task<void> deleteImageTask(QPointer<SettingsPage> self);
    static QCoro::Task<void> logoutTask(QPointer<SettingsPage> self);
    static QCoro::Task<void> signOut(QPointer<SettingsPage> self);
    static QCoro::Task<void> deleteAccountTask(QPointer<SettingsPage> self);
    static QCoro::Task<bool> deleteAccount(QPointer<SettingsPage> self, bool confirmed);

    AppScope* _scope;
    Services _services;
    bool _busy = false;
    SettingsAppBar* _appBar;
    QScrollArea* _scroll;
    QWidget* _column;
    PencilLoadingIndicator* _loader;
    QLabel* _version = nullptr;
    QList<QWidget*> _headers;
};

// Moves the saved theme at `from` to `to` (counted before the move), stores every theme's
// position as its order and reloads the themes.
QCoro::Task<void> reorderSavedThemes(QPointer<AppScope> scope, QList<ThemeModel> themes, int from,
                                     int to);
// The Apply of a built-in theme: live colours, the stored look ("Manrope" without a family),
// then the sheet closes when it is still shown.
QCoro::Task<void> applyDefaultTheme(QPointer<QWidget> sheet,
                                    std::shared_ptr<SharedPreferencesService> prefs,
                                    ThemeModel theme);

}  // namespace brevola
