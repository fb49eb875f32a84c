/*
 * Records the options of each dialog call, waits at the gate and then answers from one queue
 * shared by all three kinds of dialog. A single-path call returns the first path of its answer and
 * drops the rest.
 */
#include "platform/fakes/fake_file_picker.h"

namespace brevola::fakes {

QStringList FakeFilePicker::nextAnswer() {
    return answers.isEmpty() ? QStringList() : answers.takeFirst();
}

QCoro::Task<std::optional<QString>> FakeFilePicker::openFile(FileDialogOptions options) {
    openCalls.append(options);
    auto passing = gate.pass();
    // The answer is taken after the wait, so a test can still queue it while the dialog is held.
    co_await std::move(passing);
    const QStringList chosen = nextAnswer();
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen.front();
}

QCoro::Task<QStringList> FakeFilePicker::openFiles(FileDialogOptions options) {
    openCalls.append(options);
    auto passing = gate.pass();
    co_await std::move(passing);
    co_return nextAnswer();
}

QCoro::Task<std::optional<QString>> FakeFilePicker::saveFile(FileDialogOptions options) {
    saveCalls.append(options);
    auto passing = gate.pass();
    co_await std::move(passing);
    const QStringList chosen = nextAnswer();
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen.front();
}

}  // namespace brevola::fakes
