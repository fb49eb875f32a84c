#pragma once
// The engine's messenger on Linux: deliveries and replies go through the Qt event loop of the
// UI thread, so that a sender never sees its handler run inside its own call.

#include "brevola/engine/local_messenger.h"

namespace brevola::engine {

// A dispatcher that queues each task on the event loop of the thread that made it. Tasks
// still queued when the dispatcher is dropped are discarded.
LocalMessenger::Dispatcher queuedDispatcher();

class QueuedMessenger : public LocalMessenger {
public:
    QueuedMessenger() : LocalMessenger(queuedDispatcher()) {}
};

}  // namespace brevola::engine
