/*
 * Coroutines of the fake services: a create call logs its prompt, waits while hold is set, then
 * returns the proposal the test prepared.
 */
#include "control_test_support.h"

#include <QCoro/QCoroSignal>

namespace brevola::test {

QCoro::Task<void> FakeAi::waitIfHeld() {
    if (hold) {
        auto released = qCoro(_gate.get(), &Gate::opened);
        co_await std::move(released);
    }
}

void FakeAi::release() {
    // Cleared before the gate opens, so that a request started by the resumed code does not wait
    // again.
    hold = false;
    _gate->open();
}

QCoro::Task<std::optional<AiTaskProposal>> FakeAi::createTask(QString prompt) {
    prompts << prompt;
    co_await waitIfHeld();
    co_return task;
}

QCoro::Task<std::optional<AiNoteProposal>> FakeAi::createNote(QString prompt) {
    prompts << prompt;
    co_await waitIfHeld();
    co_return note;
}

QCoro::Task<std::optional<AiListProposal>> FakeAi::createList(QString prompt) {
    prompts << prompt;
    co_await waitIfHeld();
    co_return list;
}

QCoro::Task<void> ScopedControlServices::requestNotificationPermission() {
    ++notificationPermissionRequests;
    co_return;
}

}  // namespace brevola::test
