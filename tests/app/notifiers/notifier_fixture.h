#pragma once
// The notifiers against a real database file in a temporary folder, real preferences beside
// it, a fake scheduler for the undo window, a prompt that behaves like the one snackbar (a
// new offer closes the one before) and services that record what they were asked.

#include "services/shared_preferences_service.h"
#include "tests/app/database/database_fixture.h"
#include "tests/app/notifiers/recording_services.h"
#include "tests/support/fake_scheduler_fixture.h"
#include "view_models/notifiers/notifier_context.h"

#include <qcoro/qcorofuture.h>
#include <QDir>
#include <QFuture>
#include <QPromise>

#include <vector>

namespace brevola::test {

class FakeUndoPrompt : public UndoPrompt {
public:
    void show(UndoRequest request) override {
        closeOpen();
        shown.push_back(std::move(request));
        open = true;
    }
    // "Undo", then the snackbar hides itself.
    void tapUndo() {
        open = false;
        shown.back().onUndo();
        shown.back().onClosed();
    }
    void closeOpen() {
        if (!open)
            return;
        open = false;
        shown.back().onClosed();
    }

    std::vector<UndoRequest> shown;
    bool open = false;
};

class NotifierTest : public DatabaseTest {
public:
    void SetUp() override {
        DatabaseTest::SetUp();
        SharedPreferencesService::Seams seams;
        const QString support = folders.applicationSupport();
        seams.folder = [support] {
            return support;
        };
        prefs = std::make_shared<SharedPreferencesService>(std::move(seams));
        test::waitFor(prefs->init());
        context->prefs = prefs;
        context->services = services;
        context->undoPrompt = prompt;
        db();  // opened before the first test statement
    }

    qint64 count(const QString& sql, const SqlArgs& args = {}) {
        return query(db(), sql, args).first().at(0).toLongLong();
    }
    // Every later write of the shared connection fails (reads still work).
    void failWrites(bool on) {
        exec(db(), on ? QStringLiteral("PRAGMA query_only = 1")
                      : QStringLiteral("PRAGMA query_only = 0"));
    }
    // The preference file can no longer be replaced: the next write reports false.
    void breakPreferenceFile() {
        const QString file = QDir(folders.applicationSupport())
                                 .filePath(QLatin1String(SharedPreferencesService::kFileName));
        QFile::remove(file);
        QDir().mkpath(file + QStringLiteral("/blocked"));
    }

    ScopedFakeScheduler time;
    std::shared_ptr<SharedPreferencesService> prefs;
    std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
    std::shared_ptr<FakeUndoPrompt> prompt = std::make_shared<FakeUndoPrompt>();
    std::shared_ptr<NotifierContext> context = std::make_shared<NotifierContext>();
};

}  // namespace brevola::test
