#pragma once
// The theme editor: a full page on which the user composes a theme (name, primary, background
// and font colours, tile opacity, app-bar style, font family) over a live phone preview, and
// saves it among the saved themes, applies it to the running app or shares it. Opened empty
// to create a theme, or with a saved theme (one with a row id) to edit it.
//
// Every reading of _currentTheme() is a new record with a key of its own; Save, Apply, Share
// and Story each work on one such reading.

#include "models/theme_model.h"
#include "shell/page.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;
class QPushButton;

namespace brevola {

class AppScope;
class CButton;
class ColourTile;
class PhoneWidget;
class StyleChip;

class CreateThemePage : public Page {
    Q_OBJECT
public:
    static constexpr int kMaxPreviewWidth = 320;
    static constexpr double kPreviewWidthFraction = 0.55;
    // The slider's positions 0..18 stand for 0.10 .. 1.00 in steps of 0.05.
    static constexpr int kOpacitySteps = 18;

    struct Options {
        AppScope* scope = nullptr;  // none: the app's current scope
        std::optional<ThemeModel> editTheme;
    };

    explicit CreateThemePage(Options options, QWidget* parent = nullptr);

    // Pushes the page over the context's navigator; returns at once.
    static void show(QWidget* context, std::optional<ThemeModel> editTheme = std::nullopt);

    bool isEditing() const { return _isEditing; }
    ThemeModel _currentTheme() const;

    // The opacity label's text of a value ("10%" .. "100%").
    static QString percentText(double opacity);

    // -- The controls, for the keyboard and tests.
    QLineEdit* nameField() const { return _nameField; }
    PhoneWidget* preview() const { return _preview; }
    ColourTile* primaryTile() const { return _tiles[0]; }
    ColourTile* backgroundTile() const { return _tiles[1]; }
    ColourTile* fontTile() const { return _tiles[2]; }
    QSlider* opacitySlider() const { return _slider; }
    QLabel* opacityLabel() const { return _percent; }
    QPushButton* fontRow() const { return _fontRow; }
    StyleChip* defaultChip() const { return _chips[0]; }
    StyleChip* alternativeChip() const { return _chips[1]; }
    CButton* shareButton() const { return _share; }
    CButton* storyButton() const { return _story; }
    CButton* saveButton() const { return _save; }
    CButton* applyButton() const { return _apply; }

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

    // The operations of the page's controls.
    void _openColorPicker(int tile);
    void _openFontPicker();
    QCoro::Task<void> _saveTheme();
    QCoro::Task<void> _applyTheme();
    QCoro::Task<void> _shareTheme();
    QCoro::Task<void> _shareStory();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void refresh();
    void placePreview();
    void setOpacityFromSlider(int position);

    QPointer<AppScope> _scope;
    std::optional<ThemeModel> _editTheme;
    bool _isEditing = false;

    QColor primaryColor;
    QColor backgroundColor;
    QColor fontColor;
    double opacity = 1.0;
    bool alternativeAppbar = false;
    std::optional<QString> _selectedFontFamily;

    QToolButton* _back = nullptr;
    QLabel* _title = nullptr;
    QLineEdit* _nameField = nullptr;  // the name's text (_nameController)
    QLabel* _nameIcon = nullptr;
    QWidget* _nameFrame = nullptr;
    QList<QLabel*> _sections;
    PhoneWidget* _preview = nullptr;
    ColourTile* _tiles[3] = {};
    QSlider* _slider = nullptr;
    QLabel* _percent = nullptr;
    QPushButton* _fontRow = nullptr;
    StyleChip* _chips[2] = {};
    CButton* _share = nullptr;
    CButton* _story = nullptr;
    CButton* _save = nullptr;
    CButton* _apply = nullptr;
    QWidget* _content = nullptr;
};

}  // namespace brevola
