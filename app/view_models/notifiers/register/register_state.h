#pragma once

#include "cloud/auth/auth_user.h"

#include <optional>

namespace brevola {

// The account step's state: the user the authentication stream delivered after a sign-in
// that found none yet, and whether the after-sign-in work (the loader) is running.
struct RegisterState {
    std::optional<cloud::AuthUser> user;
    bool gettingBackUp = false;

    // An argument left out, or none, keeps the old value: `user` is never cleared here.
    RegisterState copyWith(std::optional<cloud::AuthUser> nextUser = std::nullopt,
                           std::optional<bool> nextGettingBackUp = std::nullopt) const {
        RegisterState next = *this;
        if (nextUser)
            next.user = std::move(nextUser);
        if (nextGettingBackUp)
            next.gettingBackUp = *nextGettingBackUp;
        return next;
    }

    bool operator==(const RegisterState&) const = default;
};

}  // namespace brevola
