/*
 * Turns a widget into PNG bytes and carries them to a dark page that offers them for saving or
 * sharing. `show` builds a card, captures it and opens the page, while `showScreenshot` first
 * captures the surrounding page and hands `show` a card that frames that picture. The bytes are
 * the only thing passed between the stages, so the card can be deleted once captured and the page
 * popped before its work ends. Save and Share each pop the page first, then run a free coroutine
 * that owns its copy of the bytes and reports a failed save or share sheet through a snack bar.
 */
#include "views/share_preview/share_preview_modal.h"

#include "app_scope.h"
#include "base/async/delay.h"
#include "base/async/fire_and_forget.h"
#include "base/standard_paths.h"
#include "generated/current_texts.h"
#include "platform/services/gallery_saver.h"
#include "platform_services.h"
#include "services/debug_console.h"
#include "services/media_platform.h"
#include "shell/navigator.h"
#include "views/common/view_icons.h"
#include "widgets/app_snackbar.h"
#include "widgets/program_icon.h"
#include "widgets/scheduled_animation.h"
#include "widgets/share_position_origin.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSaveFile>
#include <QToolButton>

#include <chrono>

namespace brevola {
namespace {

using namespace std::chrono_literals;

// The preview and the screenshot frame are dark whatever the theme.
const QColor kDark(0x0A, 0x0A, 0x0A);
const QColor kFrameBorder(0x33, 0x33, 0x33);

// The walk starts at the widget itself, so a `Page` passed in is its own answer. A null widget
// skips the loop and gives null like a widget with no page above it.
Page* pageAround(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* page = qobject_cast<Page*>(w))
            return page;
    }
    return nullptr;
}

constexpr int kBrandIcon = 22;

// The program's icon, then "Brevola:" and "Ombrette", on the baseline `at` (the icon centred
// on the text's line).
void paintBrandLine(QPainter& p, const QPoint& at, const ThemeTokens& t) {
    QFont name = t.text(14, 700);
    const QFontMetrics metrics(name);
    const QImage icon = programIcon(kBrandIcon, p.device()->devicePixelRatioF());
    // `drawText` places text by its baseline while the icon is placed by its top, so the middle of
    // the line is worked out first. With baseline 36, ascent 13 and height 17 the middle is 36 -
    // 13 + 8 = 31, and the 22-pixel icon starts at 20.
    const int lineMiddle = at.y() - metrics.ascent() + metrics.height() / 2;
    if (!icon.isNull())
        p.drawImage(QRect(at.x(), lineMiddle - kBrandIcon / 2, kBrandIcon, kBrandIcon), icon);
    // The icon's width is reserved even when the icon is null, so the text keeps its place: from x
    // = 20 it starts at 20 + 22 + 8 = 50.
    const int textX = at.x() + kBrandIcon + 8;
    p.setFont(name);
    p.setPen(Qt::white);
    const QString brand = QStringLiteral("Brevola:");
    p.drawText(QPoint(textX, at.y()), brand);
    const int x = textX + metrics.horizontalAdvance(brand) + 6;
    p.setFont(t.text(12, 400));
    p.setPen(QColor(255, 255, 255, 128));
    p.drawText(QPoint(x, at.y()), QStringLiteral("Ombrette"));
}

// The arguments are taken by value because the coroutine suspends and goes on after the page that
// started it was popped. A null gallery, a refused access and an exception all leave `saved` false
// and end in the same error snack bar.
QCoro::Task<void> saveToGallery(QByteArray png, std::shared_ptr<GallerySaver> gallery) {
    bool saved = false;
    try {
        if (gallery) {
            auto asking = gallery->requestAccess();
            const bool access = co_await std::move(asking);
            if (access) {
                const QString name = QStringLiteral("brevola_") +
                                     QString::number(QDateTime::currentMSecsSinceEpoch());
                auto putting = gallery->putImageBytes(png, QStringLiteral("Brevola"), name);
                co_await std::move(putting);
                saved = true;
            }
        }
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("SharePreviewModal: saving failed: ") +
                   QString::fromUtf8(e.what()));
    }
    if (!saved) {
        AppSnackbar::show(currentTexts().somethingWentWrong(), {.type = SnackType::error});
        co_return;
    }
    SnackOptions options;
    options.type = SnackType::success;
    // The tap may come long after this coroutine has ended, so the lambda holds its own share of
    // the gallery. It can't be null here, since `saved` is set only inside the `if (gallery)`
    // branch.
    options.onTap = [gallery] {
        async::fireAndForget(gallery->open(), QStringLiteral("open the gallery"));
    };
    AppSnackbar::show(currentTexts().saved(), std::move(options));
}

QCoro::Task<void> shareBytes(QByteArray png, std::optional<QRect> origin) {
    // `QSaveFile` writes to a temporary file and puts it in place at `commit`, so a failed or
    // short write leaves the picture of an earlier share whole. The sheet is asked for only after
    // the commit, when the path holds the full picture.
    QSaveFile file(SharePreviewPage::shareFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
        co_return;  // no temporary folder: the share ends without a word
    try {
        // What is thrown here or while the share is awaited lands in the catch below, so the user
        // gets one error message whichever step failed.
        std::shared_ptr<ShareSheet> sheet = mediaPlatform().requireShareSheet();
        auto sharing = sheet->shareFiles({SharePreviewPage::shareFile()}, QString(),
                                         {.subject = QString(), .sharePositionOrigin = origin});
        auto shown = shareOrThrow(std::move(sharing));
        co_await std::move(shown);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("SharePreviewModal: sharing failed: ") +
                   QString::fromUtf8(e.what()));
        AppSnackbar::show(currentTexts().somethingWentWrong(), {.type = SnackType::error});
    }
}

// The picture scaled to fit its area, centred.
class PictureView : public QWidget {
public:
    // Only the address is kept, so the image must outlive the view's painting. `SharePreviewPage`
    // passes its own member, which it has already decoded by then.
    PictureView(const QImage* picture, QWidget* parent) : QWidget(parent), _picture(picture) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setAccessibleName(currentTexts().shareToStory());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (_picture->isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QSize fitted = _picture->size();
        // The picture grows or shrinks until one side meets the area. A 1140 x 2100 picture in a
        // 400 x 600 area becomes 325 x 600, and the line below puts it at x = (400 - 325) / 2 =
        // 37.
        fitted.scale(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                           fitted);
        p.drawImage(target, *_picture);
    }

private:
    const QImage* _picture;
};

}  // namespace

// ---- capture

QByteArray SharePreviewModal::capture(QWidget* widget, qreal pixelRatio) {
    if (!widget || widget->size().isEmpty())
        return {};
    // The image holds the physical pixels, and the ratio set next lets the widget paint in its own
    // units: a 380 x 700 card at ratio 3 gives 1140 x 2100 pixels. Without that ratio the card
    // would fill only the top left ninth of the image.
    QImage image(widget->size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    // A new `QImage` has undefined pixels, and whatever the widget leaves unpainted would show
    // them.
    image.fill(Qt::transparent);
    widget->render(&image);
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return png;
}

// Both widgets are held in `QPointer`s because either can be destroyed during the wait. The card
// belongs to this function once `builder` returns it, so the builder must hand over a new widget
// that nobody else will delete.
QCoro::Task<void> SharePreviewModal::show(QPointer<QWidget> context,
                                          std::function<QWidget*()> builder) {
    if (!context || !builder)
        co_return;
    // Laid out and painted, never on screen.
    QPointer<QWidget> card = builder();
    if (!card)
        co_return;
    // The attribute has to be set before `show()`, which then makes the card visible to Qt, so it
    // is polished and laid out, without a window appearing.
    card->setAttribute(Qt::WA_DontShowOnScreen);
    card->move(-10000, -10000);
    card->show();
    co_await async::delay(300ms);
    if (!card)
        co_return;
    const QByteArray png = capture(card, 3);
    // The PNG is independent of the widget, so the card goes at once, before the checks below, and
    // no later exit can leave it behind.
    delete card.data();
    if (png.isEmpty()) {
        debugPrint(QStringLiteral("SharePreviewModal: capture failed"));
        co_return;
    }
    // The context may have gone while the card was waiting. The picture is then dropped and no
    // preview opens.
    Navigator* nav = context ? Navigator::of(context) : nullptr;
    if (!nav)
        co_return;
    nav->open(new SharePreviewPage(png), {.name = QStringLiteral("sharePreview")});
}

QCoro::Task<void> SharePreviewModal::showScreenshot(QPointer<QWidget> context) {
    co_await async::delay(100ms);
    // Looked up after the wait, since the widget can have been deleted or moved to another parent
    // in those 100 ms.
    Page* page = context ? pageAround(context) : nullptr;
    if (!page) {
        debugPrint(QStringLiteral("SharePreviewModal: No RepaintBoundary found"));
        co_return;
    }
    const QByteArray shot = capture(page, 2);
    if (shot.isEmpty()) {
        debugPrint(QStringLiteral("Screenshot capture failed: the page could not be drawn"));
        co_return;
    }
    // The lambda keeps its own reference to the bytes and builds the card when `show` calls it.
    // The 300 ms of `show` come on top of the 100 ms above, so the preview opens after 400 ms at
    // the earliest.
    auto showing = show(context, [shot] { return new BrandedScreenshotCard(shot); });
    co_await std::move(showing);
}

// ---- the screenshot frame

BrandedScreenshotCard::BrandedScreenshotCard(const QByteArray& png, QWidget* parent)
    : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
    // If the bytes can't be decoded the image stays null, and the card paints the brand line
    // alone.
    _shot.loadFromData(png, "PNG");
}

void BrandedScreenshotCard::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), kDark);
    paintBrandLine(p, QPoint(20, 36), t);
    // On the 380 x 700 card this is 348 x 628, which leaves 16 at the left, right and bottom and
    // 56 at the top for the brand line.
    const QRectF frame(16, 56, width() - 32, height() - 72);
    if (!_shot.isNull()) {
        QSizeF fitted = _shot.deviceIndependentSize();
        // The 4 taken off each dimension leave 2 on every side for the border drawn outside the
        // picture. The room is 344 x 624, so an 800 x 1600 shot becomes 312 x 624.
        fitted.scale(frame.size() - QSizeF(4, 4), Qt::KeepAspectRatio);
        const QRectF target(frame.center() - QPointF(fitted.width() / 2, fitted.height() / 2),
                            fitted);
        QPainterPath clip;
        clip.addRoundedRect(target, 12, 12);
        // The rounded clip is for the picture only. Without the restore it would also cut away the
        // border, which lies outside `target`.
        p.save();
        p.setClipPath(clip);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, _shot);
        p.restore();
        p.setPen(QPen(kFrameBorder, 2));
        p.setBrush(Qt::NoBrush);
        // A pen of 2 is centred on its line, so moving the line out by 1 makes the border touch
        // the picture's edge and cover none of it.
        p.drawRoundedRect(target.adjusted(-1, -1, 1, 1), 12, 12);
    }
}

// ---- the preview page

SharePreviewPage::SharePreviewPage(QByteArray png, QWidget* parent)
    : Page(parent),
      _png(std::move(png)),
      _close(new QToolButton(this)),
      _brandIcon(new QLabel(this)),
      _brand(new QLabel(this)),
      _brandVersion(new QLabel(this)),
      _pictureArea(nullptr),
      _save(new QPushButton(this)),
      _share(new QPushButton(this)) {
    setObjectName(QStringLiteral("sharePreview"));
    // Decodes from the member, because the parameter of nearly the same name was moved from in the
    // initialiser list.
    _picture.loadFromData(_png, "PNG");
    _pictureArea = new PictureView(&_picture, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(16);
    auto* top = new QHBoxLayout;
    _close->setFixedSize(36, 36);
    _close->setText(glyph(u"close"));
    _close->setFocusPolicy(Qt::StrongFocus);
    top->addWidget(_close);
    top->addSpacing(8);
    _brandIcon->setFixedSize(kBrandIcon, kBrandIcon);
    _brandIcon->setScaledContents(true);
    top->addWidget(_brandIcon);
    top->addWidget(_brand);
    top->addWidget(_brandVersion);
    top->addStretch();
    column->addLayout(top);
    column->addWidget(_pictureArea, 1);
    auto* destinations = new QHBoxLayout;
    destinations->addStretch();
    for (QPushButton* b : {_save, _share}) {
        b->setFocusPolicy(Qt::StrongFocus);
        b->setMinimumHeight(44);
        destinations->addWidget(b);
    }
    destinations->addStretch();
    column->addLayout(destinations);
    connect(_close, &QToolButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this))
            nav->pop();
    });
    connect(_save, &QPushButton::clicked, this, [this] {
        // The gallery and the bytes are read before the pop, so nothing after it touches `this`.
        // Without a scope the gallery is null and `saveToGallery` shows its error.
        AppScope* scope = AppScope::current();
        std::shared_ptr<GallerySaver> gallery = scope ? scope->platform().gallery : nullptr;
        const QByteArray bytes = _png;
        if (Navigator* nav = Navigator::of(this))
            nav->pop();
        async::fireAndForget(saveToGallery(bytes, gallery), QStringLiteral("save the picture"));
    });
    connect(_share, &QPushButton::clicked, this, [this] {
        // The button's position is taken while the page is still up, as the share sheet is opened
        // only after the pop.
        const std::optional<QRect> origin = sharePositionOriginFromContext(_share);
        const QByteArray bytes = _png;
        if (Navigator* nav = Navigator::of(this))
            nav->pop();
        async::fireAndForget(shareBytes(bytes, origin), QStringLiteral("share the picture"));
    });
    // The labels, fonts and styles are still unset here; these two calls give them their first
    // values, and later changes go through the same methods.
    retranslate();
    applyTheme(Themes::tokens());
    fadeIn();
}

void SharePreviewPage::fadeIn() {
    // Over 250 ms, easing out; the effect goes once the page is fully shown.
    auto* effect = new QGraphicsOpacityEffect(this);
    // Zero is set before the effect is installed, so the page is never painted fully opaque ahead
    // of the fade.
    effect->setOpacity(0.0);
    setGraphicsEffect(effect);
    auto* fade = new ScheduledAnimation(250ms, QEasingCurve::OutCubic, this);
    connect(fade, &ScheduledAnimation::valueChanged, this, [this](double v) {
        // The effect is looked up at each step instead of captured, because
        // `setGraphicsEffect(nullptr)` deletes it and a captured pointer would dangle.
        if (auto* shade = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect()))
            shade->setOpacity(v);
    });
    connect(fade, &ScheduledAnimation::statusChanged, this,
            [this, fade](ScheduledAnimation::Status status) {
                if (status != ScheduledAnimation::Status::completed)
                    return;
                setGraphicsEffect(nullptr);
                // Deleted later, not at once, because this runs inside a signal of the animation
                // itself.
                fade->deleteLater();
            });
    fade->forward();
}

double SharePreviewPage::shownOpacity() const {
    const auto* shade = qobject_cast<const QGraphicsOpacityEffect*>(graphicsEffect());
    // No effect means the fade has ended and removed it, hence 1.
    return shade ? shade->opacity() : 1.0;
}

QString SharePreviewPage::shareFile() {
    // `shareBytes` uses this path both to write and to hand over the file, so the two can't
    // differ.
    return QDir(StandardPaths::temporary()).filePath(QStringLiteral("story_share.png"));
}

void SharePreviewPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kDark);
}

void SharePreviewPage::applyTheme(const ThemeTokens& t) {
    _close->setFont(t.iconFont(t.icon.small));
    // The colours are fixed because the page is dark in every theme; the theme gives just fonts
    // and icon sizes. A radius of 18 is half the button's 36, which makes it a circle.
    _close->setStyleSheet(
        QStringLiteral("QToolButton{background:rgba(255,255,255,0.12);color:white;"
                       "border-radius:18px;}"
                       "QToolButton:focus{border:2px solid white;}"));
    _brandIcon->setPixmap(QPixmap::fromImage(programIcon(kBrandIcon, devicePixelRatioF())));
    _brand->setFont(t.text(14, 700));
    _brand->setStyleSheet(QStringLiteral("color:white;"));
    _brandVersion->setFont(t.text(12, 400));
    _brandVersion->setStyleSheet(QStringLiteral("color:rgba(255,255,255,0.5);"));
    // A radius of 22 is half the minimum height of 44, so the ends are full half circles at that
    // height.
    const QString button = QStringLiteral(
        "QPushButton{background:rgba(255,255,255,0.12);color:white;"
        "border-radius:22px;padding:0 22px;}"
        "QPushButton:focus{border:2px solid white;}");
    _save->setIcon(glyphIcon(u"download", t.icon.small, Qt::white));
    _share->setIcon(glyphIcon(u"share", t.icon.small, Qt::white));
    for (QPushButton* b : {_save, _share}) {
        b->setFont(t.text(14, 600));
        b->setStyleSheet(button);
    }
}

void SharePreviewPage::retranslate() {
    const S& s = currentTexts();
    _brand->setText(QStringLiteral("Brevola:"));
    _brandVersion->setText(QStringLiteral("Ombrette"));
    // No catalogue text names this button: the English name, like the other icon-only ones.
    _close->setAccessibleName(QStringLiteral("Close"));
    _close->setToolTip(QStringLiteral("Close"));
    _save->setText(s.save());
    _share->setText(s.tooltipShare());
}

}  // namespace brevola
