#pragma once
// A settings row whose subtitle follows live state: the holder swaps in a new SettingsTile
// whenever the state changes and keeps the keyboard focus on the row while it does.

#include "widgets/settings_tile.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace brevola {

class LiveTile : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<SettingsTile*()>;
    // The row is made by the first refresh(), which the owner calls once it is set up.
    explicit LiveTile(Builder build, QWidget* parent = nullptr);

    SettingsTile* tile() const { return _tile; }
    // Builds the row anew from the current state.
    void refresh();

private:
    Builder _build;
    QVBoxLayout* _column;
    SettingsTile* _tile = nullptr;
};

// The code point of a rounded Material icon by name (0, nothing drawn, for an unknown name).
char16_t settingsIcon(QStringView name);

}  // namespace brevola
