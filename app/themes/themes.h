#pragma once
// The process-wide theme state: three colours, the version whose every change rebuilds the
// whole application, the theme builder and the choice of a readable foreground colour.
// A colour write alone changes nothing on screen until the next bump().

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>

#include <map>
#include <optional>

namespace brevola {

class SharedPreferencesService;

class ThemeVersionNotifier : public QObject {
    Q_OBJECT
public:
    int value() const { return _value; }
    void bump() {
        ++_value;
        Q_EMIT changed(_value);
    }
    void resetForTests() { _value = 0; }

Q_SIGNALS:
    void changed(int version);

private:
    int _value = 0;
};

enum class TextRole {
    displayLarge,
    displayMedium,
    displaySmall,
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
    labelLarge,
    labelMedium,
    labelSmall,
};

// The application theme built from the state at one moment.
struct AppTheme {
    QPalette palette;
    QFont font;                            // the chosen family's style
    std::map<TextRole, QFont> textStyles;  // the type scale on that family
    QColor primary, fontColor, background;
    QColor selection;                 // primary at alpha 0.5
    QColor navigationIndicator;       // primary at alpha 0.3
    QColor dateRangeSelection;        // primary at alpha 0.2
    bool comfortableDensity = false;  // larger tap targets
    // For the scroll areas and dividers of screens: set on the root it would stop the
    // palette from reaching the pages.
    QString styleSheet;
};

class Themes {
public:
    static inline const QColor kDefaultPrimary = QColor::fromRgba(0xFF4E5F8C);
    static inline const QColor kDefaultFontColor = QColor::fromRgba(0xFFFFF9F1);
    static inline const QColor kDefaultBackground = QColor::fromRgba(0xFFFAF6F0);

    static inline QColor primary = kDefaultPrimary;
    static inline QColor fontColor = kDefaultFontColor;
    static inline QColor backGroundprimary = kDefaultBackground;

    static ThemeVersionNotifier& versionNotifier();
    static void bump() { versionNotifier().bump(); }

    // A new theme from the current state at each call.
    static AppTheme theme(SharedPreferencesService& prefs);
    static AppTheme theme();

    // The colour text should take on that background.
    static QColor readableOn(const QColor& background);
    // The WCAG contrast ratio of two colours (1 to 21).
    static double contrast(const QColor& a, const QColor& b);

    // Back to the built-in state (tests).
    static void resetForTests();
};

// The alternative app-bar style; unset reads as false.
inline std::optional<bool> useAltAppbar;

// The text style of the preferred font family ("fontFamily", else "Manrope"); a plain style
// when the family is not installed or the preferences are not open. Never throws.
QFont getFontFamily(SharedPreferencesService& prefs);
QFont getFontFamily();

}  // namespace brevola
