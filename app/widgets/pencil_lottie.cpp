/*
 * Plays a Lottie file by stepping a frame number on a timer and drawing that frame afresh in each
 * paint. The constructor loads the file's JSON through a shared cache into a player of its own,
 * and the theme binding writes the layer colours into that player. Showing, hiding and
 * setPlaying() all go through updateTimer(), which decides whether the timer runs. If loading
 * fails there is no player: the timer stays stopped and nothing is painted.
 */
#include "widgets/pencil_lottie.h"

#include "base/scheduler.h"
#include "themes/themes.h"
#include "widgets/theme_binding.h"

#include <QFile>
#include <QHash>
#include <QPainter>

#include <rlottie.h>

#include <algorithm>
#include <cmath>

namespace brevola {
namespace {

// The animation files, read once.
const std::string& lottieJson(const QString& asset) {
    // A file that cannot be opened is stored as an empty string, so it is not tried again. The
    // returned reference points into the hash and a later insert may move the entry, so use it
    // before the next call.
    static QHash<QString, std::string> cache;
    auto it = cache.find(asset);
    if (it == cache.end()) {
        QFile file(asset);
        std::string json;
        if (file.open(QIODevice::ReadOnly))
            json = file.readAll().toStdString();
        it = cache.insert(asset, std::move(json));
    }
    return *it;
}

QColor lerp(const QColor& a, const QColor& b, double t) {
    auto mix = [t](float x, float y) {
        return x + (y - x) * static_cast<float>(t);
    };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()),
                            mix(a.blueF(), b.blueF()), mix(a.alphaF(), b.alphaF()));
}

rlottie::Color toLottie(const QColor& c) {
    return rlottie::Color(c.redF(), c.greenF(), c.blueF());
}

}  // namespace

// Works in HSL so that hue and saturation stay put: a lightness of 0.5 with amount 0.14 becomes
// 0.36, and 0.1 with 0.28 stops at 0.
QColor PencilLottie::_shade(const QColor& colour, double amount) {
    const QColor hsl = colour.toHsl();
    const double lightness = std::clamp(hsl.lightnessF() - amount, 0.0, 1.0);
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), static_cast<float>(lightness),
                            hsl.alphaF())
        .toRgb();
}

std::vector<LottieColourOverride> PencilLottie::delegatesFor(const QColor& colour,
                                                             const QColor& background) {
    using P = LottieColourOverride::Property;
    // The blend amount is the share of the background: for black on white, the eraser ends 45 %
    // and the wood 72 % of the way to white.
    return {
        {QStringLiteral("body"), P::fillColour, colour},
        {QStringLiteral("band"), P::fillColour, _shade(colour, 0.14)},
        {QStringLiteral("eraser"), P::fillColour, lerp(colour, background, 0.45)},
        {QStringLiteral("wood"), P::fillColour, lerp(colour, background, 0.72)},
        {QStringLiteral("lead"), P::fillColour, _shade(colour, 0.28)},
        {QStringLiteral("dot"), P::fillColour, colour},
        {QStringLiteral("paper"), P::fillColour, colour},
        {QStringLiteral("ink"), P::strokeColour, colour},
        {QStringLiteral("faint"), P::strokeColour, colour},
    };
}

PencilLottie::PencilLottie(PencilAnimation animation, std::optional<double> height,
                           std::optional<QColor> colour, std::optional<QColor> background,
                           QWidget* parent)
    : QWidget(parent),
      _animation(animation),
      _aspect(pencilAnimationInfo(animation).aspectRatio),
      _height(height.value_or(0)),
      _fixedHeight(height.has_value()),
      _colour(std::move(colour)),
      _background(std::move(background)),
      _timer(new Timer(this)) {
    const PencilAnimationInfo info = pencilAnimationInfo(animation);
    const std::string& json = lottieJson(info.asset);
    if (!json.empty()) {
        // Each player keeps its own colour overrides, so none comes from rlottie's cache.
        _player = rlottie::Animation::loadFromData(json, info.asset.toStdString(), "", false);
    }
    // Fixed makes a layout hold the widget at sizeHint(). Without a height the widget may be
    // stretched, and paintEvent() fits the animation to the space.
    if (_fixedHeight)
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(_timer, &Timer::timeout, this, &PencilLottie::advanceFrame);
    if (_player) {
        // A rate of zero or less falls back to 30, which also avoids dividing by zero. 60 frames a
        // second rounds to an interval of 17 ms.
        const double fps = _player->frameRate() > 0 ? _player->frameRate() : 30;
        _timer->setInterval(std::chrono::milliseconds(std::lround(1000 / fps)));
    }
    bindTheme(this, [this](const ThemeTokens&) { applyColours(); });
}

// Defined here because destroying the unique_ptr needs the full rlottie::Animation, which the
// header only declares.
PencilLottie::~PencilLottie() = default;

int PencilLottie::frameCount() const {
    return _player ? static_cast<int>(_player->totalFrame()) : 0;
}

void PencilLottie::applyColours() {
    if (!_player)
        return;
    const ThemeTokens& t = Themes::tokens();
    // The choices stay optional until here, so a colour that was not given follows the theme each
    // time this runs.
    const QColor colour = _colour.value_or(t.primary);
    const QColor background = _background.value_or(t.background);
    for (const LottieColourOverride& o : delegatesFor(colour, background)) {
        // For "body" the path is "**.body.**": the layer at any depth and everything inside it.
        const std::string keyPath = "**." + o.layer.toStdString() + ".**";
        if (o.property == LottieColourOverride::Property::fillColour)
            _player->setValue<rlottie::Property::FillColor>(keyPath, toLottie(o.value));
        else
            _player->setValue<rlottie::Property::StrokeColor>(keyPath, toLottie(o.value));
    }
    update();
}

void PencilLottie::setAnimationHeight(double height) {
    _height = height;
    _fixedHeight = true;
    // Makes the parent layout ask for the new sizeHint(); update() alone would only repaint at the
    // old size.
    updateGeometry();
    update();
}

void PencilLottie::setPlaying(bool playing) {
    _playing = playing;
    updateTimer();
}

void PencilLottie::showEvent(QShowEvent*) {
    updateTimer();
}

void PencilLottie::hideEvent(QHideEvent*) {
    updateTimer();
}

void PencilLottie::updateTimer() {
    // Nothing ticks for an animation that nobody sees.
    const bool run = _player && _playing && isVisible();
    if (run && !_timer->isActive())
        _timer->start();
    else if (!run)
        _timer->stop();
}

void PencilLottie::advanceFrame() {
    const int frames = frameCount();
    if (frames <= 0)
        return;
    // With 60 frames, 59 is followed by 0. The return above keeps the modulo away from zero.
    _frame = (_frame + 1) % frames;
    update();
}

QSize PencilLottie::sizeHint() const {
    // Rounds up so the animation is not cut: a checklist 40 high is 41.9 wide and asks for 42.
    // Without a set height, the file's own size is used, or 0 by 0 without a player.
    if (_fixedHeight) {
        return {static_cast<int>(std::ceil(_height * _aspect)),
                static_cast<int>(std::ceil(_height))};
    }
    size_t w = 0, h = 0;
    if (_player)
        _player->size(w, h);
    return {static_cast<int>(w), static_cast<int>(h)};
}

QImage PencilLottie::renderFrame(int frame, QSize size) const {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!_player || size.isEmpty())
        return image;
    // The surface borrows the image's memory, so the image must outlive it. renderSync() returns
    // only when the frame is written, which lets the image be returned at once.
    rlottie::Surface surface(reinterpret_cast<uint32_t*>(image.bits()),
                             static_cast<size_t>(size.width()), static_cast<size_t>(size.height()),
                             static_cast<size_t>(image.bytesPerLine()));
    _player->renderSync(static_cast<size_t>(std::max(0, frame)), surface, true);
    return image;
}

void PencilLottie::paintEvent(QPaintEvent*) {
    if (!_player)
        return;
    // Contain: the largest box of the animation's ratio inside the widget, centred.
    double h = _fixedHeight ? std::min<double>(_height, height()) : height();
    double w = h * _aspect;
    // In a 100 by 100 widget without a set height, a ratio of 28 / 17 wants a width of 165, so the
    // width becomes 100 and the height about 61.
    if (w > width()) {
        w = width();
        h = w / _aspect;
    }
    // The frame is rendered in device pixels to stay sharp: 40 by 20 at a ratio of 2 is rendered
    // as 80 by 40, and the ratio set on the image makes it draw at 40 by 20 again.
    const qreal dpr = devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::lround(w * dpr)),
                       static_cast<int>(std::lround(h * dpr)));
    QImage frame = renderFrame(_frame, pixels);
    frame.setDevicePixelRatio(dpr);
    QPainter p(this);
    p.drawImage(QPointF((width() - w) / 2, (height() - h) / 2), frame);
}

}  // namespace brevola
