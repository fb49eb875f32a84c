#pragma once
// File dialogs for tests: each call takes the next queued answer (none: the user cancels).

#include "platform/fakes/fake_gate.h"
#include "platform/services/file_picker.h"

#include <QList>

namespace brevola::fakes {

class FakeFilePicker : public FilePicker {
public:
    QList<QStringList> answers;  // one per call: the chosen paths, empty for a cancel
    QList<FileDialogOptions> openCalls;
    QList<FileDialogOptions> saveCalls;
    FakeGate gate;

    QCoro::Task<std::optional<QString>> openFile(FileDialogOptions options) override;
    QCoro::Task<QStringList> openFiles(FileDialogOptions options) override;
    QCoro::Task<std::optional<QString>> saveFile(FileDialogOptions options) override;

private:
    QStringList nextAnswer();
};

}  // namespace brevola::fakes
