#pragma once
// The platform's in-app review request.

#include <QCoro/QCoroTask>

namespace brevola {

class InAppReview {
public:
    virtual ~InAppReview() = default;
    // Whether a review can be asked for now; may fail.
    virtual QCoro::Task<bool> isAvailable() = 0;
    virtual QCoro::Task<void> requestReview() = 0;
};

}  // namespace brevola
