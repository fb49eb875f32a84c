#pragma once
// The placeholder of an empty page: an icon (or a one-colour image) in a faint circle above
// a centred text. Without icon and image only the text shows.

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace brevola {

class EmptyState : public QWidget {
    Q_OBJECT
public:
    EmptyState(QString text, std::optional<char16_t> icon = {},
               std::optional<QString> imageAsset = {}, QWidget* parent = nullptr);

    QWidget* circle() const { return _circle; }  // null without icon and image
    QLabel* textLabel() const { return _text; }

private:
    QWidget* _circle = nullptr;
    QLabel* _text = nullptr;
};

}  // namespace brevola
