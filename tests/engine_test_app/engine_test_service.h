#pragma once
// A service that the view-controller tests install through a registrar and the test app
// looks up, to show that registrars and the app share one registry.

#include <string>

struct EngineTestService {
    virtual ~EngineTestService() = default;
    virtual std::string name() const = 0;
};
