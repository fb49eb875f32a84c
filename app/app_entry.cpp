// The app library's exported entry point, called by the engine after it loads "app.so".
#include "main.h"

#include "brevola/engine/qt/app_context.h"

extern "C" __attribute__((visibility("default"))) int brevola_app_main(
    brevola::engine::AppContext* context) {
    return brevola::appMain(context);
}
