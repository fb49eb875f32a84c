#pragma once
// What the application root needs of the pieces that plug into it: the first-run pages, the
// home frame, the sign-in page, the notifiers (pending deletions, reloads after a
// synchronisation), the synchronisation engine, the review service and the sign-in state.
// Every hook has a default that does nothing (or shows a plain page), so each later piece
// overrides only its own.

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

class QWidget;

namespace brevola {

class AppScope;

// The notifiers that reload after a synchronisation, in the order they reload.
enum class ReloadTarget { categories, tasks, steps, lists, listItems, notes, events, themes };

class ShellHooks : public QObject {
    Q_OBJECT
public:
    ~ShellHooks() override = default;

    // Pages.
    virtual QWidget* makeOnboardingPage();
    virtual QWidget* makeHomePage(bool start);
    virtual QWidget* makeRegisterPage();
    virtual void showLocalOnlyChoice(QWidget* context);

    // Notifiers: commit every deletion inside its undo window (tasks, steps, lists, list
    // items, notes, all five awaited together); reload one notifier from the database. Both
    // go to the app scope's notifiers once one is set (nothing without one).
    void setScope(AppScope* scope);
    virtual QCoro::Task<void> flushPendingDeletes();
    virtual QCoro::Task<void> reload(ReloadTarget target);
    virtual void updateWidget() {}

    // Synchronisation engine: the defaults call the engine that was attached (nothing
    // without one).
    struct SyncEngine {
        std::function<void()> start;
        std::function<void()> pause;
        std::function<bool()> localOnlyChoice;
    };
    void setSyncEngine(SyncEngine engine) { _sync = std::move(engine); }
    virtual void startSync();
    virtual void pauseSync();
    virtual bool syncPhaseIsLocalOnlyChoice() const;

    // Review service and authentication.
    virtual void recordActiveDay() {}
    virtual void routeObserverFor(int /*version*/) {}
    virtual bool isSignedIn() const { return false; }

Q_SIGNALS:
    // The synchronisation engine's broadcast of the tables a run changed.
    void syncChanges(const QSet<QString>& tables);
    // A change of the engine's status.
    void syncStatusChanged();

private:
    QPointer<AppScope> _scope;
    SyncEngine _sync;
};

}  // namespace brevola
