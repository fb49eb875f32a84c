#pragma once
// Plug-ins hand C++ services to the app through this registry; tests hand fakes the same way.

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace brevola::engine {

class ServiceRegistry {
public:
    // Installs (or replaces) the service of interface T.
    template <class T>
    void provide(std::shared_ptr<T> service) {
        _services[std::type_index(typeid(T))] = std::static_pointer_cast<void>(std::move(service));
    }
    // The service of interface T, or null when no plug-in installed one.
    template <class T>
    std::shared_ptr<T> find() const {
        auto it = _services.find(std::type_index(typeid(T)));
        return it == _services.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    template <class T>
    void remove() {
        _services.erase(std::type_index(typeid(T)));
    }
    void clear() { _services.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
};

}  // namespace brevola::engine
