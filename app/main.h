#pragma once

namespace brevola::engine {
class AppContext;
}

namespace brevola {
// Starts the app inside the engine's view; returns 0 when the start was set in motion.
int appMain(engine::AppContext* context);
}  // namespace brevola
