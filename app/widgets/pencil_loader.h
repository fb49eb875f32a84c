#pragma once
// The full-size loader: a pencil animation at a height with an optional label under it in
// the colour at 70 %, all centred.

#include "widgets/pencil_lottie.h"

class QLabel;

namespace brevola {

class PencilLoader : public QWidget {
    Q_OBJECT
public:
    PencilLoader(PencilAnimation animation, double height, std::optional<QString> label = {},
                 std::optional<QColor> colour = {}, std::optional<QColor> background = {},
                 QWidget* parent = nullptr);

    PencilLottie* lottie() const { return _lottie; }
    QLabel* label() const { return _label; }  // null without a label

private:
    PencilLottie* _lottie;
    QLabel* _label = nullptr;
};

// The page loader: the writing animation at 0.6 of the size, centred.
class PencilLoadingIndicator : public QWidget {
    Q_OBJECT
public:
    explicit PencilLoadingIndicator(double size, QWidget* parent = nullptr);
    PencilLottie* lottie() const { return _lottie; }
    QSize sizeHint() const override;

private:
    double _size;
    PencilLottie* _lottie;
};

}  // namespace brevola
