#pragma once
// What the engine hands the app's entry point on Linux (Qt side of the engine layer).

#include "brevola/engine/binary_messenger.h"
#include "brevola/engine/service_registry.h"

#include <string>
#include <vector>

class QWidget;

namespace brevola::engine {

class AppContext {
public:
    virtual ~AppContext() = default;
    virtual BinaryMessenger* messenger() = 0;
    virtual ServiceRegistry& services() = 0;
    virtual const std::vector<std::string>& arguments() const = 0;
    // The app's root widget fills the view; the view takes ownership.
    virtual void setRootWidget(QWidget* widget) = 0;
};

// The symbol the engine looks up in the app library.
using AppEntryPoint = int (*)(AppContext*);
inline constexpr const char* kAppEntryPointSymbol = "brevola_app_main";

}  // namespace brevola::engine
