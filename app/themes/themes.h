#pragma once
// The process-wide theme state: three colours, the version whose every change rebuilds the
// whole application, the theme builder and the choice of a readable foreground colour.
// A colour write alone changes nothing on screen until the next bump().

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>

#include "themes/theme_tokens.h"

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

// The tokens of the current theme version and the re-theme signal: the root publishes new
// tokens at every rebuild, and every themed widget re-applies them then.
class ThemeTokensNotifier : public QObject {
    Q_OBJECT
public:
    const ThemeTokens& current() const { return _tokens; }
    void publish(ThemeTokens tokens) {
        _tokens = std::move(tokens);
        Q_EMIT changed(_tokens);
    }

Q_SIGNALS:
    void changed(const brevola::ThemeTokens& tokens);

private:
    ThemeTokens _tokens;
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

    // New tokens from the current state (colours, font family, accessibility settings) at
    // each call; what the store cannot give (not open) takes its default.
    static ThemeInputs inputs(SharedPreferencesService& prefs);
    static ThemeTokens theme(SharedPreferencesService& prefs);
    static ThemeTokens theme();

    // The tokens of the version on screen, and the signal of the re-theme pass.
    static ThemeTokensNotifier& tokensNotifier();
    static const ThemeTokens& tokens() { return tokensNotifier().current(); }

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
