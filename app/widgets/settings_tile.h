#pragma once
// One row of the settings page: an icon (or a one-colour image) in a faint rounded square,
// the title with an optional subtitle, and a chevron; the whole row is one button.

#include <QAbstractButton>

#include <functional>
#include <optional>

namespace brevola {

class SettingsTile : public QAbstractButton {
    Q_OBJECT
public:
    SettingsTile(std::optional<QString> imageAsset, char16_t icon, std::function<void()> onTap,
                 QString title, std::optional<QString> subtitle = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QString> _image;
    char16_t _icon;
    std::function<void()> _onTap;
    std::optional<QString> _subtitle;
    QFont _titleFont;
    QFont _subtitleFont;
};

}  // namespace brevola
