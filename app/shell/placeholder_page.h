#pragma once
// A plain page that stands in for a screen another part of the app provides.

#include <QWidget>

namespace brevola {

class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    PlaceholderPage(const QString& name, const QString& text, QWidget* parent = nullptr);
};

}  // namespace brevola
