#pragma once
// The share preview: a card rendered off screen (or a screenshot of the page the user stands
// on, framed in the branded card) turned into a PNG picture and shown on a dark page, from
// which the user saves it to the picture gallery or hands it to the share sheet.

#include "shell/page.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace brevola {

class SharePreviewModal {
public:
    // Lays out the card that `builder` makes without showing it, waits 300 ms, captures it at
    // three times its size and opens the preview. Nothing is shown when the capture fails.
    static QCoro::Task<void> show(QPointer<QWidget> context, std::function<QWidget*()> builder);
    // Captures the page around `context` at twice its size after 100 ms, frames it in the
    // branded card and goes on as `show`. Without a page around it nothing is shown.
    static QCoro::Task<void> showScreenshot(QPointer<QWidget> context);

    // The picture of a widget at a pixel ratio, as PNG bytes (empty when it cannot be drawn).
    static QByteArray capture(QWidget* widget, qreal pixelRatio);
};

// The 380 × 700 near-black frame of a page screenshot: the brand line (the program's icon,
// "Brevola:" and "Ombrette") and the picture inside a rounded border.
class BrandedScreenshotCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 380;
    static constexpr int kHeight = 700;

    explicit BrandedScreenshotCard(const QByteArray& png, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage _shot;
};

// The preview page: close, the brand line (the program's icon, "Brevola:" and "Ombrette"),
// the picture scaled to fit, Save and Share.
class SharePreviewPage : public Page {
    Q_OBJECT
public:
    explicit SharePreviewPage(QByteArray png, QWidget* parent = nullptr);

    const QByteArray& png() const { return _png; }
    // How far the page has faded in (1 once shown whole).
    double shownOpacity() const;
    QToolButton* closeButton() const { return _close; }
    QPushButton* saveButton() const { return _save; }
    QPushButton* shareButton() const { return _share; }

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

    // The file the share writes (replaced at every share).
    static QString shareFile();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fadeIn();
    QCoro::Task<void> save();
    QCoro::Task<void> share();

    QByteArray _png;
    QImage _picture;
    QToolButton* _close;
    QLabel* _brandIcon;  // decorative: the brand's text carries its name
    QLabel* _brand;
    QLabel* _brandVersion;
    QWidget* _pictureArea;
    QPushButton* _save;
    QPushButton* _share;
};

}  // namespace brevola
