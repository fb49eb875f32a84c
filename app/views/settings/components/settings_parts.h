#pragma once
// Small parts of the settings page: the section titles, the round social buttons, the frame
// of its sheets, and the English names of its icon-only controls (the catalogue's key set is
// fixed).

#include <QLabel>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include <optional>

namespace brevola {

namespace settingsNames {
inline QString logout() {
    return QStringLiteral("Logout");
}
inline QString dragHandle() {
    return QStringLiteral("Drag handle");
}
}  // namespace settingsNames

// A section title: 12 pt, bold, the primary colour at 50 %, letter spacing 0.5.
class SettingsSectionHeader : public QLabel {
    Q_OBJECT
public:
    explicit SettingsSectionHeader(QString title, QWidget* parent = nullptr);
};

// A round 40 × 40 button in the primary colour at 8 % with a 20 px glyph at 60 %.
class SettingsSocialIcon : public QToolButton {
    Q_OBJECT
public:
    SettingsSocialIcon(QString glyph, QString name, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _glyph;
};

// The frame of the page's bottom sheets: the background colour, the top corners rounded by
// `radius`, a drag handle.
class SettingsSheetFrame : public QWidget {
    Q_OBJECT
public:
    explicit SettingsSheetFrame(int radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int _radius;
};

}  // namespace brevola

namespace brevola {
// Closes the route that shows `content` when it is still shown; false when it is gone.
bool closeRouteOf(QWidget* content, std::optional<QVariant> result = std::nullopt);
}  // namespace brevola
