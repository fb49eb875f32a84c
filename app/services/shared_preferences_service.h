#pragma once
// The one gateway to the preference store: typed accessors with their defaults and accepted
// values for the fixed keys, generic ones for keys built at run time. Reads are synchronous
// from the store's in-memory copy; writes complete when the file holds them. Every accessor
// throws PreferencesError until init() has succeeded.

#include "models/accessibility_prefs.h"
#include "models/category_defaults_model.h"
#include "models/modal_customization_config.h"
#include "services/preferences/preference_keys.h"
#include "services/preferences/preference_store.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace brevola {

class PreferencesError : public std::runtime_error {
public:
    enum class Kind { notInitialized, alreadyInitialized };
    PreferencesError(Kind errorKind, const std::string& what)
        : std::runtime_error(what), kind(errorKind) {}
    Kind kind;
};

class SharedPreferencesService {
public:
    struct Seams {
        // The folder that holds the store file (the application-support folder).
        std::function<QString()> folder;
        std::function<QLocale()> deviceLocale = [] {
            return QLocale::system();
        };
        std::function<qint64()> nowMs;  // none: the process clock
    };
    static constexpr const char* kFileName = "shared_preferences.json";

    explicit SharedPreferencesService(Seams seams);
    SharedPreferencesService();

    Seams& seams() { return _seams; }
    bool isInitialized() const { return _sharedPrefs != nullptr; }

    // Opens the store and rewrites a stored "locale" of "gr" as "el". A second call after a
    // successful one throws alreadyInitialized and keeps the first store.
    QCoro::Task<void> init();

    // Generic accessors.
    std::optional<QString> getString(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    bool containsKey(const QString& key) const;
    QCoro::Task<bool> setString(QString key, QString value);
    QCoro::Task<bool> setInt(QString key, qint64 value);
    QCoro::Task<bool> setDouble(QString key, double value);
    QCoro::Task<bool> setBool(QString key);  // stores true: the flags it writes are only set
    QCoro::Task<bool> setBoolValue(QString key, bool value);
    QCoro::Task<bool> remove(QString key);

    // Appearance and theme.
    std::optional<qint64> primaryColor() const { return getInt(prefkeys::primaryColor); }
    std::optional<qint64> fontColor() const { return getInt(prefkeys::fontColor); }
    std::optional<qint64> backgroundColor() const { return getInt(prefkeys::backgroundColor); }
    QCoro::Task<bool> setPrimaryColor(qint64 argb);
    QCoro::Task<bool> setFontColor(qint64 argb);
    QCoro::Task<bool> setBackgroundColor(qint64 argb);
    std::optional<QString> fontFamily() const { return getString(prefkeys::fontFamily); }
    QCoro::Task<bool> setFontFamily(QString family);
    std::optional<qint64> themeDefaultsVersion() const;
    QCoro::Task<bool> setThemeDefaultsVersion();  // stores 2
    std::optional<bool> altAppbar() const { return getBool(prefkeys::altAppBar); }
    QCoro::Task<bool> setAppbar(bool value);
    double opacity() const;
    QCoro::Task<bool> setOpacity(double value);
    std::optional<QString> imagePath() const { return getString(prefkeys::imagePath); }
    QCoro::Task<bool> setImagePath(QString path);
    QCoro::Task<bool> removeImagePath();
    std::optional<qint64> imageFit() const { return getInt(prefkeys::imageFit); }
    QCoro::Task<bool> setImageFit(qint64 fit);

    // Language.
    QString locale() const;
    QString deviceLocaleCode() const;
    QLocale localeObject() const;
    QCoro::Task<void> setLocale(QString code);

    // First run, account and sessions.
    bool isGuest() const { return getBool(prefkeys::isGuest).value_or(false); }
    QCoro::Task<bool> setGuest();
    QCoro::Task<bool> removeGuest();
    bool backup() const { return getBool(prefkeys::backup).value_or(false); }
    QCoro::Task<bool> removeBackup();
    bool firstTimeOpenTheApp() const { return getBool(prefkeys::firstTimeOpen).value_or(true); }
    QCoro::Task<bool> setfirstTimeOpenTheApp();  // stores false
    qint64 sessionCount() const { return getInt(prefkeys::sessionCount).value_or(0); }
    QCoro::Task<void> recordSession();
    std::optional<QDateTime> firstOpenAt() const;
    std::optional<qint64> onboardingStartedAt() const;
    QCoro::Task<bool> setOnboardingStartedAt(qint64 ms);
    qint64 reviewCounter() const { return getInt(prefkeys::reviewCounter).value_or(0); }
    QCoro::Task<bool> setReviewCounter(qint64 value);
    bool rated() const { return getBool(prefkeys::appRate).value_or(false); }
    bool firstItemLogged() const { return getBool(prefkeys::firstItemLogged).value_or(false); }
    QCoro::Task<bool> setFirstItemLogged();

    // Accessibility (the font scale is not clamped here; its users clamp it).
    double a11yFontScale() const { return getDouble(prefkeys::a11yFontScale).value_or(1.0); }
    bool a11yBoldText() const { return getBool(prefkeys::a11yBoldText).value_or(false); }
    bool a11yLargerTaps() const { return getBool(prefkeys::a11yLargerTaps).value_or(false); }
    QCoro::Task<bool> setA11yFontScale(double value);
    QCoro::Task<bool> setA11yBoldText(bool value);
    QCoro::Task<bool> setA11yLargerTaps(bool value);
    AccessibilityPrefs accessibilityPrefs() const;

    // Task screens and customisation.
    double taskTextSize() const;
    QCoro::Task<bool> setTaskTextSize(double value);
    qint64 homeStartScreen() const;
    QCoro::Task<bool> setHomeStartScreen(qint64 value);
    bool quickAddEnabled() const { return getBool(prefkeys::quickAddEnabled).value_or(true); }
    QCoro::Task<bool> setQuickAddEnabled(bool value);
    std::optional<QString> defaultCategoryId() const;
    QCoro::Task<bool> setDefaultCategoryId(std::optional<QString> id);
    // Category key to its defaults, in the stored order; a missing, empty or unreadable value
    // (one malformed entry included) reads as empty.
    using CategoryDefaultsMap = std::vector<std::pair<QString, CategoryDefaultsModel>>;
    CategoryDefaultsMap categoryDefaults() const;
    QCoro::Task<bool> setCategoryDefaults(CategoryDefaultsMap map);
    // The built-in defaults when missing, empty or unreadable.
    ModalCustomizationConfig modalCustomizationConfig() const;
    QCoro::Task<bool> setModalCustomizationConfig(ModalCustomizationConfig config);

    // The device calendar export.
    bool syncToCalendar() const { return getBool(prefkeys::syncToCalendar).value_or(false); }
    std::optional<QString> syncCalendarId() const;

private:
    const PreferenceStore& store() const;
    PreferenceStore& store();

    Seams _seams;
    std::shared_ptr<PreferenceStore> _sharedPrefs;
};

// The process-wide preference service; coroutines hold it through the shared pointer.
std::shared_ptr<SharedPreferencesService> sharedPrefs();
SharedPreferencesService& prefs();

}  // namespace brevola
