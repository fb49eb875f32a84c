#pragma once
// The pencil animations of the empty states and loaders: a Lottie file each, with its
// width-to-height ratio.

#include <QString>

namespace brevola {

enum class PencilAnimation { writing, checklist, dots, empty, favorite };

struct PencilAnimationInfo {
    QString asset;  // the resource path
    double aspectRatio;
};

inline PencilAnimationInfo pencilAnimationInfo(PencilAnimation animation) {
    switch (animation) {
        case PencilAnimation::writing:
            return {QStringLiteral(":/assets/lottie/pencil_writing.json"), 28.0 / 17.0};
        case PencilAnimation::checklist:
            return {QStringLiteral(":/assets/lottie/pencil_checklist.json"), 22.0 / 21.0};
        case PencilAnimation::dots:
            return {QStringLiteral(":/assets/lottie/pencil_dots.json"), 16.0 / 11.0};
        case PencilAnimation::empty:
            return {QStringLiteral(":/assets/lottie/pencil_empty.json"), 10.0 / 9.0};
        case PencilAnimation::favorite:
            break;
    }
    return {QStringLiteral(":/assets/lottie/pencil_favorite.json"), 1.1};
}

}  // namespace brevola
