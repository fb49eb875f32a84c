#include "brevola/engine/qt/queued_messenger.h"

#include <QMetaObject>
#include <QObject>

#include <memory>

namespace brevola::engine {

LocalMessenger::Dispatcher queuedDispatcher() {
    // Queued calls die with their receiver: the context goes when the dispatcher does.
    auto context = std::make_shared<QObject>();
    return [context](LocalMessenger::Task task) {
        QMetaObject::invokeMethod(context.get(), std::move(task), Qt::QueuedConnection);
    };
}

}  // namespace brevola::engine
