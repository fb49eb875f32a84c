/*
 * Gives typed access to one JSON-backed preference store, mapping missing or wrongly typed values
 * to nothing or to a default. init() opens the store and must succeed first, since reads and
 * writes alike go through store(), which throws until then. The named accessors are thin layers
 * over the generic ones, adding a key and, where needed, a range check, a fallback or a rewrite.
 * Structured settings are kept as JSON text inside a string value and fall back to empty or
 * built-in defaults when they cannot be read. Most setters return the store's own task, so the
 * caller decides whether to await it.
 */
#include "services/shared_preferences_service.h"

#include "themes/themes.h"

#include "base/date_time.h"
#include "base/standard_paths.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>

namespace brevola {
namespace {

// Case is ignored, so "GR" and "gr" both count.
bool isGreekAlias(const QString& code) {
    return code.toLower() == QStringLiteral("gr");
}

// QJsonDocument takes only an array or an object at its top level, hence the wrapping: the string
// a is written as ["a"], and cutting one byte off each end leaves "a" with its quotes and escapes.
QByteArray jsonText(const QJsonValue& value) {
    // A one-element array gives the value's own JSON text between the brackets.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

// The keys of a JSON object text in the order they are written (QJsonObject sorts them).
// The text is known to parse as an object.
QStringList topLevelKeysInOrder(const QByteArray& text) {
    QStringList keys;
    // Depth 1 is the inside of the outer object. A string there is a key only after the opening
    // brace or a comma; finding one clears the flag, so a string value is not mistaken for a key.
    // For {"b":{"x":"y"},"a":"z"} the result is b, a: x and y sit at depth 2, and z comes when no
    // key is expected.
    int depth = 0;
    bool expectKey = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // The search for the closing quote steps two bytes over a backslash and what follows
            // it, so an escaped quote does not end the string.
            qsizetype end = i + 1;
            while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
            if (depth == 1 && expectKey) {
                // Parsing the quoted piece as a one-element array decodes its escapes, so the key
                // equals the one QJsonObject holds and can be looked up there.
                const QByteArray quoted = "[" + text.mid(i, end - i + 1) + "]";
                keys << QJsonDocument::fromJson(quoted).array().at(0).toString();
                expectKey = false;
            }
            // Jumping to the closing quote keeps braces, brackets and commas inside strings from
            // changing the depth or the key flag.
            i = end;
        } else if (c == '{' || c == '[') {
            ++depth;
            if (depth == 1)
                expectKey = true;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 1) {
            expectKey = true;
        }
    }
    return keys;
}

QString folderOrDefault(const SharedPreferencesService::Seams& seams) {
    return seams.folder ? seams.folder() : StandardPaths::applicationSupport();
}

}  // namespace

SharedPreferencesService::SharedPreferencesService(Seams seams) : _seams(std::move(seams)) {}
SharedPreferencesService::SharedPreferencesService() = default;

// Created on the first call but not opened: someone still has to await init() on it. The static
// pointer keeps the service alive for the rest of the process, which is why prefs() can hand out a
// plain reference.
std::shared_ptr<SharedPreferencesService> sharedPrefs() {
    static const auto instance = std::make_shared<SharedPreferencesService>();
    return instance;
}

SharedPreferencesService& prefs() {
    return *sharedPrefs();
}

QCoro::Task<void> SharedPreferencesService::init() {
    if (_sharedPrefs) {
        throw PreferencesError(PreferencesError::Kind::alreadyInitialized,
                               "the preference store is already initialised");
    }
    // The store is opened into a local and assigned only on success, so a failed opening leaves
    // the service uninitialised and init() can be called again.
    const QString path = QDir(folderOrDefault(_seams)).filePath(QLatin1String(kFileName));
    auto opening = PreferenceStore::open(path);
    std::shared_ptr<PreferenceStore> opened = co_await std::move(opening);
    // A concurrent init (a retry after a time-out) may have won meanwhile.
    if (_sharedPrefs) {
        throw PreferencesError(PreferencesError::Kind::alreadyInitialized,
                               "the preference store is already initialised");
    }
    _sharedPrefs = std::move(opened);
    // The member must be set before this read, which goes through store(). Readers may run while
    // the rewrite is still pending; locale() maps the alias itself, so they get "el" either way.
    const auto stored = getString(prefkeys::locale);
    if (stored && isGreekAlias(*stored)) {
        auto rewritten = setString(QLatin1String(prefkeys::locale), QStringLiteral("el"));
        co_await std::move(rewritten);
    }
}

const PreferenceStore& SharedPreferencesService::store() const {
    if (!_sharedPrefs) {
        throw PreferencesError(PreferencesError::Kind::notInitialized,
                               "the preference store is not initialised");
    }
    return *_sharedPrefs;
}

PreferenceStore& SharedPreferencesService::store() {
    // as_const selects the const overload, which makes the check; without it this method would
    // call itself forever. Casting const away is valid because the store is held through a pointer
    // to a non-const object.
    return const_cast<PreferenceStore&>(std::as_const(*this).store());
}

// ---- generic accessors

std::optional<QString> SharedPreferencesService::getString(const QString& key) const {
    const auto v = store().value(key);
    // A value of another type reads as missing instead of being converted, so a changed type falls
    // back to the default of the accessor above.
    if (!v || !v->isString())
        return std::nullopt;
    return v->toString();
}

std::optional<qint64> SharedPreferencesService::getInt(const QString& key) const {
    const auto v = store().value(key);
    if (!v || !v->isDouble())
        return std::nullopt;
    const double d = v->toDouble();
    // Outside the 64-bit range the cast below would be undefined.
    constexpr double limit = 9223372036854775808.0;  // 2^63
    // The range test comes first because it guards the cast, and NaN fails it too. The round trip
    // then rejects fractions: 2.5 casts to 2, which is not equal to 2.5, while 3.0 passes as 3.
    if (!(d >= -limit && d < limit) || d != static_cast<double>(static_cast<qint64>(d)))
        return std::nullopt;
    // The number is read again as an integer because a double is exact only up to 2^53: a stored
    // 9007199254740993 would come out of d as 9007199254740992.
    return v->toInteger(static_cast<qint64>(d));
}

std::optional<double> SharedPreferencesService::getDouble(const QString& key) const {
    const auto v = store().value(key);
    // JSON has one number type, so a value written as the integer 1 is accepted here and reads as
    // 1.0.
    if (!v || !v->isDouble())
        return std::nullopt;
    return v->toDouble();
}

std::optional<bool> SharedPreferencesService::getBool(const QString& key) const {
    const auto v = store().value(key);
    if (!v || !v->isBool())
        return std::nullopt;
    return v->toBool();
}

bool SharedPreferencesService::containsKey(const QString& key) const {
    return store().contains(key);
}

// This setter and those below are plain functions that return the store's task, not coroutines.
// With no open store, the error is therefore thrown by the call itself, not on awaiting the
// result.
QCoro::Task<bool> SharedPreferencesService::setString(QString key, QString value) {
    return store().setValue(std::move(key), QJsonValue(value));
}
QCoro::Task<bool> SharedPreferencesService::setInt(QString key, qint64 value) {
    return store().setValue(std::move(key), QJsonValue(value));
}
QCoro::Task<bool> SharedPreferencesService::setDouble(QString key, double value) {
    return store().setValue(std::move(key), QJsonValue(value));
}
QCoro::Task<bool> SharedPreferencesService::setBool(QString key) {
    return store().setValue(std::move(key), QJsonValue(true));
}
QCoro::Task<bool> SharedPreferencesService::setBoolValue(QString key, bool value) {
    return store().setValue(std::move(key), QJsonValue(value));
}
QCoro::Task<bool> SharedPreferencesService::remove(QString key) {
    return store().remove(std::move(key));
}

// ---- appearance

QCoro::Task<bool> SharedPreferencesService::setPrimaryColor(qint64 argb) {
    return setInt(QLatin1String(prefkeys::primaryColor), argb);
}
QCoro::Task<bool> SharedPreferencesService::setFontColor(qint64 argb) {
    return setInt(QLatin1String(prefkeys::fontColor), argb);
}
QCoro::Task<bool> SharedPreferencesService::setBackgroundColor(qint64 argb) {
    return setInt(QLatin1String(prefkeys::backgroundColor), argb);
}
QCoro::Task<bool> SharedPreferencesService::setFontFamily(QString family) {
    return setString(QLatin1String(prefkeys::fontFamily), std::move(family));
}
std::optional<qint64> SharedPreferencesService::themeDefaultsVersion() const {
    return getInt(prefkeys::themeDefaultsVersion);
}
QCoro::Task<bool> SharedPreferencesService::setThemeDefaultsVersion() {
    return setInt(QLatin1String(prefkeys::themeDefaultsVersion), 2);
}
QCoro::Task<bool> SharedPreferencesService::setAppbar(bool value) {
    return setBoolValue(QLatin1String(prefkeys::altAppBar), value);
}
// Missing and non-numeric values read as 1.0. The range is checked neither here nor in the setter.
double SharedPreferencesService::opacity() const {
    return getDouble(prefkeys::opacity).value_or(1.0);
}
QCoro::Task<bool> SharedPreferencesService::setOpacity(double value) {
    return setDouble(QLatin1String(prefkeys::opacity), value);
}
QCoro::Task<bool> SharedPreferencesService::setImagePath(QString path) {
    return setString(QLatin1String(prefkeys::imagePath), std::move(path));
}
QCoro::Task<bool> SharedPreferencesService::removeImagePath() {
    return remove(QLatin1String(prefkeys::imagePath));
}
QCoro::Task<bool> SharedPreferencesService::setImageFit(qint64 fit) {
    return setInt(QLatin1String(prefkeys::imageFit), fit);
}

// ---- language

QString SharedPreferencesService::locale() const {
    // An explicit choice wins over the device language, which is worked out anew on each call
    // while nothing is stored.
    const auto stored = getString(prefkeys::locale);
    if (!stored)
        return deviceLocaleCode();
    if (isGreekAlias(*stored))
        return QStringLiteral("el");
    return *stored;
}

// Reduces the device locale to a code from a fixed set: "en_US" stays, "en_GB" becomes "en",
// "pt_BR" becomes "pt", and an unlisted language such as "nl_NL" falls back to "en".
QString SharedPreferencesService::deviceLocaleCode() const {
    const QLocale device = _seams.deviceLocale ? _seams.deviceLocale() : QLocale::system();
    const QString name = device.name();  // "de_DE"
    const QString language = name.section(QLatin1Char('_'), 0, 0).toLower();
    const QString country = name.section(QLatin1Char('_'), 1, 1).toUpper();
    if (language == QStringLiteral("en")) {
        return country == QStringLiteral("US") ? QStringLiteral("en_US") : QStringLiteral("en");
    }
    static const std::array<const char*, 8> known = {"de", "el", "es", "fr",
                                                     "hi", "it", "ko", "pt"};
    for (const char* code : known) {
        if (language == QLatin1String(code))
            return language;
    }
    return QStringLiteral("en");
}

QLocale SharedPreferencesService::localeObject() const {
    const QString code = locale();
    const qsizetype cut = code.indexOf(QLatin1Char('_'));
    // Without a country part, Qt picks the language's default territory.
    if (cut < 0)
        return QLocale(code);
    return QLocale(code.left(cut) + QLatin1Char('_') + code.mid(cut + 1));
}

// The code is normalised before it is compared, so passing "gr" while "el" is stored neither
// writes nor triggers a rebuild.
QCoro::Task<void> SharedPreferencesService::setLocale(QString code) {
    if (code.isEmpty())
        code = QStringLiteral("en");
    if (isGreekAlias(code))
        code = QStringLiteral("el");
    // With nothing stored the comparison is false, so a first choice is written even when it
    // equals the device language.
    if (getString(prefkeys::locale) == code)
        co_return;
    // The await comes after the bump, so the rebuild does not wait for the file to be written.
    auto written = setString(QLatin1String(prefkeys::locale), code);
    Themes::bump();  // a new language rebuilds the application
    co_await std::move(written);
}

// ---- first run, account and sessions

QCoro::Task<bool> SharedPreferencesService::setGuest() {
    return setBool(QLatin1String(prefkeys::isGuest));
}
// Removing the key is enough to clear the flag, since isGuest() reads a missing value as false.
QCoro::Task<bool> SharedPreferencesService::removeGuest() {
    return remove(QLatin1String(prefkeys::isGuest));
}
QCoro::Task<bool> SharedPreferencesService::removeBackup() {
    return remove(QLatin1String(prefkeys::backup));
}
// The flag is inverted: a missing key means the first run, so false has to be stored explicitly.
QCoro::Task<bool> SharedPreferencesService::setfirstTimeOpenTheApp() {
    return setBoolValue(QLatin1String(prefkeys::firstTimeOpen), false);
}

// Counts the session each time but stamps the first opening only once. It has to run before
// setfirstTimeOpenTheApp() on a first run, or a new user would be taken for an existing one and
// get a back-dated stamp.
QCoro::Task<void> SharedPreferencesService::recordSession() {
    auto counted = setInt(QLatin1String(prefkeys::sessionCount), sessionCount() + 1);
    co_await std::move(counted);
    if (containsKey(QLatin1String(prefkeys::firstOpenAt)))
        co_return;
    const qint64 now = _seams.nowMs ? _seams.nowMs() : DateTime::now().millisecondsSinceEpoch();
    constexpr qint64 thirtyDaysMs = 2'592'000LL * 1000;
    // A user past the first run but without a stamp is dated 30 days back (2,592,000 seconds), so
    // that they do not look new. With now at 5,000,000,000 ms, the stamp is 2,408,000,000.
    const qint64 firstOpen = firstTimeOpenTheApp() ? now : now - thirtyDaysMs;
    auto stamped = setInt(QLatin1String(prefkeys::firstOpenAt), firstOpen);
    co_await std::move(stamped);
}

std::optional<QDateTime> SharedPreferencesService::firstOpenAt() const {
    const auto ms = getInt(prefkeys::firstOpenAt);
    if (!ms)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*ms).toLocalTime();
}
std::optional<qint64> SharedPreferencesService::onboardingStartedAt() const {
    return getInt(prefkeys::onboardingStartedAt);
}
QCoro::Task<bool> SharedPreferencesService::setOnboardingStartedAt(qint64 ms) {
    return setInt(QLatin1String(prefkeys::onboardingStartedAt), ms);
}
QCoro::Task<bool> SharedPreferencesService::setReviewCounter(qint64 value) {
    return setInt(QLatin1String(prefkeys::reviewCounter), value);
}
QCoro::Task<bool> SharedPreferencesService::setFirstItemLogged() {
    return setBool(QLatin1String(prefkeys::firstItemLogged));
}

// ---- accessibility

QCoro::Task<bool> SharedPreferencesService::setA11yFontScale(double value) {
    return setDouble(QLatin1String(prefkeys::a11yFontScale), value);
}
QCoro::Task<bool> SharedPreferencesService::setA11yBoldText(bool value) {
    return setBoolValue(QLatin1String(prefkeys::a11yBoldText), value);
}
QCoro::Task<bool> SharedPreferencesService::setA11yLargerTaps(bool value) {
    return setBoolValue(QLatin1String(prefkeys::a11yLargerTaps), value);
}
// The order must match the fields of AccessibilityPrefs: scale, bold text, larger taps.
AccessibilityPrefs SharedPreferencesService::accessibilityPrefs() const {
    return {a11yFontScale(), a11yBoldText(), a11yLargerTaps()};
}

// ---- task screens and customisation

double SharedPreferencesService::taskTextSize() const {
    // Only four sizes are accepted, and a stored 16 reads as 14. The exact comparison is sound
    // because small whole numbers have exact doubles. The setter does not check, so a rejected
    // value stays in the store unnoticed.
    const auto v = getDouble(prefkeys::taskTextSize);
    if (v && (*v == 14 || *v == 17 || *v == 20 || *v == 24))
        return *v;
    return 14;
}
QCoro::Task<bool> SharedPreferencesService::setTaskTextSize(double value) {
    return setDouble(QLatin1String(prefkeys::taskTextSize), value);
}
// Accepts 0 to 3; a stored 4 or -1 reads as 0, as does a missing value.
qint64 SharedPreferencesService::homeStartScreen() const {
    const auto v = getInt(prefkeys::homeStartScreen);
    return v && *v >= 0 && *v <= 3 ? *v : 0;
}
QCoro::Task<bool> SharedPreferencesService::setHomeStartScreen(qint64 value) {
    return setInt(QLatin1String(prefkeys::homeStartScreen), value);
}
QCoro::Task<bool> SharedPreferencesService::setQuickAddEnabled(bool value) {
    return setBoolValue(QLatin1String(prefkeys::quickAddEnabled), value);
}
std::optional<QString> SharedPreferencesService::defaultCategoryId() const {
    auto v = getString(prefkeys::defaultCategoryId);
    if (v && v->isEmpty())
        return std::nullopt;
    return v;
}
QCoro::Task<bool> SharedPreferencesService::setDefaultCategoryId(std::optional<QString> id) {
    // No category is stored as a missing key, not as an empty string. The getter still treats an
    // empty string as none.
    if (!id || id->isEmpty())
        return remove(QLatin1String(prefkeys::defaultCategoryId));
    return setString(QLatin1String(prefkeys::defaultCategoryId), *id);
}
// Combines two views of the same text: the scan supplies the key order, the parsed object the
// values.
SharedPreferencesService::CategoryDefaultsMap SharedPreferencesService::categoryDefaults() const {
    const auto text = getString(prefkeys::categoryDefaults);
    if (!text || text->isEmpty())
        return {};
    const QByteArray bytes = text->toUtf8();
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    // This check also makes the key scan valid, since the scan relies on well-formed object text.
    if (!doc.isObject())
        return {};
    const QJsonObject object = doc.object();
    CategoryDefaultsMap result;
    try {
        for (const QString& key : topLevelKeysInOrder(bytes)) {
            const QJsonValue value = object.value(key);
            // An entry that is not an object is only skipped, whereas an exception from fromMap
            // discards the whole result, including entries already read.
            if (!value.isObject())
                continue;
            result.emplace_back(key,
                                CategoryDefaultsModel::fromMap(value.toObject().toVariantMap()));
        }
    } catch (const std::exception&) {
        return {};
    }
    return result;
}

QCoro::Task<bool> SharedPreferencesService::setCategoryDefaults(CategoryDefaultsMap map) {
    // Written by hand so that entries keep their order and fields theirs, nulls included.
    QByteArray json = "{";
    for (size_t i = 0; i < map.size(); ++i) {
        const CategoryDefaultsModel& m = map[i].second;
        // An unset default is written as null, so each entry has the same five fields.
        auto field = [](std::optional<QJsonValue> v) {
            return v ? jsonText(*v) : QByteArray("null");
        };
        if (i > 0)
            json += ",";
        // Keys and values go through jsonText(), so quotes and backslashes in a category key are
        // escaped. An empty map gives "{}", which reads back as empty.
        json +=
            jsonText(map[i].first) + ":{\"categoryId\":" + jsonText(m.categoryId) +
            ",\"defaultReminderMinutes\":" +
            field(m.defaultReminderMinutes ? std::optional<QJsonValue>(*m.defaultReminderMinutes)
                                           : std::nullopt) +
            ",\"defaultPriority\":" +
            field(m.defaultPriority ? std::optional<QJsonValue>(*m.defaultPriority)
                                    : std::nullopt) +
            ",\"notificationsOn\":" +
            field(m.notificationsOn ? std::optional<QJsonValue>(*m.notificationsOn)
                                    : std::nullopt) +
            ",\"defaultRepeatPattern\":" +
            field(m.defaultRepeatPattern ? std::optional<QJsonValue>(*m.defaultRepeatPattern)
                                         : std::nullopt) +
            "}";
    }
    json += "}";
    // The finished text is stored as a string, not as a nested object, because the getter reads it
    // with getString() and parses it itself.
    return setString(QLatin1String(prefkeys::categoryDefaults), QString::fromUtf8(json));
}

ModalCustomizationConfig SharedPreferencesService::modalCustomizationConfig() const {
    const auto text = getString(prefkeys::modalCustomization);
    if (!text || text->isEmpty())
        return ModalCustomizationConfig::defaults();
    // Text that fails to parse gives a null document, which is not an object and so takes the same
    // path as valid JSON of another shape.
    const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8());
    if (!doc.isObject())
        return ModalCustomizationConfig::defaults();
    try {
        return ModalCustomizationConfig::fromMap(doc.object().toVariantMap());
    } catch (const std::exception&) {
        return ModalCustomizationConfig::defaults();
    }
}

QCoro::Task<bool> SharedPreferencesService::setModalCustomizationConfig(
    ModalCustomizationConfig config) {
    // A QVariantMap is sorted by key and has no order of its own to keep, so the ordinary JSON
    // writer will do here, unlike for the category defaults.
    const QJsonObject object = QJsonObject::fromVariantMap(config.toMap());
    const QString json = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    return setString(QLatin1String(prefkeys::modalCustomization), json);
}

// An empty string counts as no calendar chosen, so callers have only one case to test.
std::optional<QString> SharedPreferencesService::syncCalendarId() const {
    auto v = getString(prefkeys::syncCalendarId);
    if (v && v->isEmpty())
        return std::nullopt;
    return v;
}

}  // namespace brevola
