/*
 * Drives the preferences service against a real JSON file in a temporary folder, with the folder,
 * device locale and clock supplied by the fixture. A typical test writes the file or calls
 * setters, opens a service through init(), then compares what the typed accessors return with what
 * the file holds. Reopening a second service on the same folder is how persistence is shown, since
 * the new one has just the file to read from. Setters return tasks, which await() runs to their
 * end before the file is looked at.
 */
#include "services/shared_preferences_service.h"
#include "process_wide.h"
#include "services/crash_reporter.h"
#include "services/preferences/preference_store.h"
#include "shell_test_support.h"
#include "themes/themes.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

using namespace brevola;
using brevola::shelltest::await;

namespace {

// The seams built here capture this, so a test can change device or now after a service was made
// and the service sees the new value at its next call. No service may outlive the fixture for the
// same reason.
class PrefsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QLocale device{QStringLiteral("de_DE")};
    qint64 now = 1'700'000'000'000;

    // Returns a service that has not been initialised; tests of the state before init() use it
    // directly, the others go through opened().
    std::shared_ptr<SharedPreferencesService> make() {
        SharedPreferencesService::Seams seams;
        seams.folder = [this] {
            return dir.path();
        };
        seams.deviceLocale = [this] {
            return device;
        };
        seams.nowMs = [this] {
            return now;
        };
        return std::make_shared<SharedPreferencesService>(seams);
    }
    // Awaits init() before handing the service out. An error from init() is rethrown by await()
    // and fails the calling test.
    std::shared_ptr<SharedPreferencesService> opened() {
        auto p = make();
        await(p->init());
        return p;
    }
    QString filePath() const {
        return dir.filePath(QLatin1String(SharedPreferencesService::kFileName));
    }
    // Replaces the whole file, so keys of an earlier case do not linger. The text reaches the disk
    // when f is destroyed at the end, which is why the service must be opened after this returns.
    // A failed ASSERT leaves this helper but not the test that called it.
    void writeFile(const QJsonObject& o) {
        QFile f(filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(o).toJson());
    }
    // Gives an empty object when the file cannot be opened or is not a JSON object, so checks that
    // a key is absent should stand beside one that a key is present.
    QJsonObject readFile() const {
        QFile f(filePath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }
};

TEST_F(PrefsTest, EveryAccessorFailsUntilInit) {
    auto p = make();
    // The two setters are called without awaiting the returned task. An error kept inside that
    // task would go unseen here, so the call itself has to throw.
    const std::vector<std::function<void()>> calls = {
        [&] { p->getString(QStringLiteral("x")); },
        [&] { p->getBool(QStringLiteral("x")); },
        [&] { p->firstTimeOpenTheApp(); },
        [&] { p->locale(); },
        [&] { p->taskTextSize(); },
        [&] { p->setBool(QStringLiteral("x")); },
        [&] { p->setInt(QStringLiteral("x"), 1); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        try {
            // Only PreferencesError is caught; another exception type leaves the loop and fails
            // the test.
            calls[i]();
            ADD_FAILURE() << "call " << i << " did not fail";
        } catch (const PreferencesError& e) {
            EXPECT_EQ(e.kind, PreferencesError::Kind::notInitialized) << i;
        }
    }
}

TEST_F(PrefsTest, SecondInitFailsAndKeepsTheFirstStore) {
    auto p = opened();
    // A value written through the first store. If the second init() swapped in a new store before
    // failing, the count read at the end could differ from 7.
    await(p->setInt(QStringLiteral("session_count"), 7));
    try {
        await(p->init());
        FAIL() << "second init succeeded";
    } catch (const PreferencesError& e) {
        EXPECT_EQ(e.kind, PreferencesError::Kind::alreadyInitialized);
    }
    EXPECT_EQ(p->sessionCount(), 7);
}

TEST_F(PrefsTest, ValuesSurviveAReopenWithTheirKinds) {
    {
        auto p = opened();
        await(p->setString(QStringLiteral("s"), QStringLiteral("text")));
        // 0xFF4E5F8C is 4283326348, above the 32-bit signed maximum of 2147483647, so the value
        // comes back intact only if it is kept in 64 bits all the way.
        await(p->setInt(QStringLiteral("i"), 0xFF4E5F8CLL));
        await(p->setDouble(QStringLiteral("d"), 1.25));
        await(p->setBool(QStringLiteral("b")));
        // Removes a key written in this same session; the reopened service must find it gone, so
        // removals have to reach the file like writes do.
        await(p->remove(QStringLiteral("s")));
    }
    // The first service was released at the end of the block above, so these reads come from the
    // file.
    auto p = opened();
    EXPECT_FALSE(p->getString(QStringLiteral("s")));
    EXPECT_EQ(p->getInt(QStringLiteral("i")), 0xFF4E5F8CLL);
    EXPECT_EQ(p->getDouble(QStringLiteral("d")), 1.25);
    EXPECT_EQ(p->getBool(QStringLiteral("b")), true);
    // A value of another kind reads as absent.
    EXPECT_FALSE(p->getInt(QStringLiteral("d")));
    // The integer is not converted to true, although it is not zero.
    EXPECT_FALSE(p->getBool(QStringLiteral("i")));
}

TEST_F(PrefsTest, WritesReachTheFileInOrderAndLeaveNoTemporaryFiles) {
    auto p = opened();
    // Starts forty writes, 0 to 39, and drops their tasks. Only the last one, with 40, is awaited,
    // so a write that overtook another would leave a smaller number in the file.
    for (int i = 0; i < 40; ++i) p->setInt(QStringLiteral("n"), i);
    await(p->setInt(QStringLiteral("n"), 40));
    EXPECT_EQ(readFile().value(QStringLiteral("n")).toInt(), 40);
    // An exact list: a leftover from replacing the file would show up as a second name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList{QString::fromLatin1(SharedPreferencesService::kFileName)});
}

TEST_F(PrefsTest, AFailedWriteReachesTheCallerAndMemoryAndFileAgreeAfterwards) {
    auto p = opened();
    ASSERT_TRUE(await(p->setInt(QStringLiteral("n"), 1)));
    // A folder where the file should be: the replace cannot happen.
    ASSERT_TRUE(QFile::remove(filePath()));
    // A directory now occupies the file's path. It also means the old content is gone from the
    // disk, which matters for the checks further down.
    ASSERT_TRUE(QDir().mkpath(filePath()));
    // A failed write is reported as false from the task, not as an exception.
    EXPECT_FALSE(await(p->setInt(QStringLiteral("n"), 2)));
    EXPECT_FALSE(await(p->setInt(QStringLiteral("fresh"), 7)));
    // The new value must be taken back from memory: n returns to 1, and fresh, which had no
    // earlier value, disappears altogether.
    EXPECT_EQ(p->getInt(QStringLiteral("n")), 1) << "reads what the file holds";
    EXPECT_FALSE(p->containsKey(QStringLiteral("fresh")));
    ASSERT_TRUE(QDir(filePath()).removeRecursively());
    // The file with n was deleted above, so finding n as 1 after this write shows that a save puts
    // down the whole set of values held in memory, not just the changed key.
    EXPECT_TRUE(await(p->setBool(QStringLiteral("b"))));
    EXPECT_EQ(readFile().value(QStringLiteral("n")).toInt(), 1) << "the failed value stays out";
    EXPECT_FALSE(readFile().contains(QStringLiteral("fresh")));
    EXPECT_TRUE(readFile().value(QStringLiteral("b")).toBool());
}

TEST_F(PrefsTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    {
        QFile f(filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The object is not closed, so parsing fails as a whole. The 3 that can still be read in
        // the text is not rescued: sessionCount() gives 0.
        f.write("{\"session_count\": 3,");  // cut off mid-write by something else
    }
    ErrorLog::Seams logSeams;
    logSeams.folder = [this] {
        return dir.filePath(QStringLiteral("support"));
    };
    auto log = std::make_shared<ErrorLog>(logSeams);
    // The error log and the console capture have to be in place before opened(), because init() is
    // what reports the damaged file.
    ProcessWideInstalls crashLog({.crashLog = log});
    shelltest::ConsoleCapture console;
    auto p = opened();
    EXPECT_EQ(p->sessionCount(), 0);
    const QString kept = filePath() + QStringLiteral(".corrupt");
    EXPECT_TRUE(QFile::exists(kept));
    // One line says where the old settings went, on the console and in the error log.
    const QString line =
        QStringLiteral("[error] prefs: unreadable preferences moved aside, kept as ") + kept;
    // Compares the full list, so a second console line would fail the test too.
    EXPECT_EQ(console.lines(), QStringList{line});
    QFile logFile(dir.filePath(QStringLiteral("support/logs/errors.log")));
    // The log line may arrive later than init() returns, so the file is reopened and read again at
    // each poll for up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            logFile.open(QIODevice::ReadOnly);
            const bool has = QString::fromUtf8(logFile.readAll()).contains(kept);
            logFile.close();
            return has;
        },
        2000));
}

TEST_F(PrefsTest, InitFailsWhenTheFolderCannotBeMade) {
    // A plain file named blocker makes blocker/sub impossible to create as a folder, on every
    // platform and without changing permissions.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SharedPreferencesService::Seams seams;
    seams.folder = [this] {
        return dir.filePath(QStringLiteral("blocker/sub"));
    };
    SharedPreferencesService p(seams);
    // The store's own error type comes through, not PreferencesError, and the service remains
    // uninitialised.
    EXPECT_THROW(await(p.init()), PreferenceStoreError);
    EXPECT_FALSE(p.isInitialized());
}

TEST_F(PrefsTest, DefaultsOfAnEmptyStore) {
    auto p = opened();
    EXPECT_TRUE(p->firstTimeOpenTheApp());
    EXPECT_TRUE(p->quickAddEnabled());
    EXPECT_EQ(p->taskTextSize(), 14);
    EXPECT_EQ(p->homeStartScreen(), 0);
    EXPECT_EQ(p->opacity(), 1.0);
    EXPECT_EQ(p->a11yFontScale(), 1.0);
    EXPECT_FALSE(p->a11yBoldText());
    EXPECT_FALSE(p->a11yLargerTaps());
    EXPECT_EQ(p->sessionCount(), 0);
    EXPECT_FALSE(p->isGuest());
    EXPECT_FALSE(p->backup());
    EXPECT_FALSE(p->rated());
    EXPECT_FALSE(p->firstItemLogged());
    EXPECT_FALSE(p->syncToCalendar());
    // For accessors that return an optional, such as primaryColor() and firstOpenAt(),
    // EXPECT_FALSE checks that there is no value. The caller then tells "not set" apart from a
    // stored value.
    EXPECT_FALSE(p->primaryColor());
    EXPECT_FALSE(p->fontFamily());
    EXPECT_FALSE(p->altAppbar());
    EXPECT_FALSE(p->themeDefaultsVersion());
    EXPECT_FALSE(p->firstOpenAt());
    EXPECT_FALSE(p->defaultCategoryId());
    EXPECT_FALSE(p->syncCalendarId());
}

TEST_F(PrefsTest, AcceptanceRulesActWhenReading) {
    // One row: a raw value placed in the file, the accessor to call and what it must return.
    // Results are double so that both accessors fit one table.
    struct Case {
        const char* key;
        QJsonValue stored;
        std::function<double(SharedPreferencesService&)> read;
        double expected;
    };
    auto textSize = [](SharedPreferencesService& p) {
        return p.taskTextSize();
    };
    auto start = [](SharedPreferencesService& p) {
        return double(p.homeStartScreen());
    };
    // Refused values give the default, they are not moved to the nearest allowed one: a text size
    // of 18 reads as 14, a start screen of 4 as 0, not 3. 24.0 counts as a number of the right
    // kind, while the text "20" does not. 1e300 and -1e19 lie outside the 64-bit integer range, so
    // they must be refused before a conversion to an integer.
    const std::vector<Case> cases = {
        {"task_text_size", 18, textSize, 14},   {"task_text_size", 20, textSize, 20},
        {"task_text_size", 24.0, textSize, 24}, {"task_text_size", "20", textSize, 14},
        {"home_start_screen", 4, start, 0},     {"home_start_screen", -1, start, 0},
        {"home_start_screen", 3, start, 3},     {"home_start_screen", 2.5, start, 0},
        {"home_start_screen", 1e300, start, 0}, {"home_start_screen", -1e19, start, 0},
    };
    for (const Case& c : cases) {
        writeFile({{QLatin1String(c.key), c.stored}});
        auto p = opened();
        EXPECT_EQ(c.read(*p), c.expected)
            << c.key << " " << c.stored.toVariant().toString().toStdString();
    }
    auto p = opened();
    // The rule sits in the reader alone: getInt() shows the 9 that was stored while
    // homeStartScreen() answers 0.
    await(p->setHomeStartScreen(9));  // setters store what they are given
    EXPECT_EQ(p->getInt(QStringLiteral("home_start_screen")), 9);
    EXPECT_EQ(p->homeStartScreen(), 0);
}

TEST_F(PrefsTest, DefaultCategoryEmptyTextRemovesTheKey) {
    auto p = opened();
    await(p->setDefaultCategoryId(QStringLiteral("cat-1")));
    EXPECT_EQ(p->defaultCategoryId(), QStringLiteral("cat-1"));
    await(p->setDefaultCategoryId(QString()));
    // The key has to vanish from memory and from the file; a stored blank would still count as
    // present for containsKey().
    EXPECT_FALSE(p->containsKey(QStringLiteral("default_category_id")));
    EXPECT_FALSE(readFile().contains(QStringLiteral("default_category_id")));
}

TEST_F(PrefsTest, DeviceLocaleCodes) {
    // American English keeps its territory, the other supported languages are cut to the language
    // code (de_AT gives de), and ja_JP and nl_NL fall back to en.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"en_US", "en_US"}, {"en_GB", "en"}, {"de_AT", "de"}, {"el_GR", "el"},
        {"ko_KR", "ko"},    {"ja_JP", "en"}, {"pt_BR", "pt"}, {"nl_NL", "en"},
    };
    auto p = opened();
    for (const auto& [device_, expected] : cases) {
        // One open service serves the whole table: with no locale stored, locale() asks the device
        // seam on each call instead of remembering an earlier answer.
        device = QLocale(QString::fromLatin1(device_));
        EXPECT_EQ(p->locale(), QString::fromLatin1(expected)) << device_;
    }
    device = QLocale(QStringLiteral("en_US"));
    EXPECT_EQ(p->localeObject().name(), QStringLiteral("en_US"));
}

TEST_F(PrefsTest, GreekAliasIsRewrittenByInitAndReadAsEl) {
    writeFile({{QStringLiteral("locale"), QStringLiteral("GR")}});
    auto p = opened();
    EXPECT_EQ(p->locale(), QStringLiteral("el"));
    // No setter was called, so the el in the file shows that the alias was replaced on disk and
    // not just translated while reading.
    EXPECT_EQ(readFile().value(QStringLiteral("locale")).toString(), QStringLiteral("el"));
    EXPECT_EQ(p->localeObject().language(), QLocale::Greek);
}

TEST_F(PrefsTest, SetLocaleNormalisesAndBumpsOnlyOnChange) {
    auto p = opened();
    const std::vector<std::pair<QString, QString>> cases = {
        {QString(), QStringLiteral("en")},
        {QStringLiteral("GR"), QStringLiteral("el")},
        {QStringLiteral("en_US"), QStringLiteral("en_US")},
    };
    // The version counter is shared by the whole process and other tests may have moved it, so
    // differences are compared, not absolute values.
    const int before = Themes::versionNotifier().value();
    int expectedBumps = 0;
    // Each row changes the stored locale, from none to en, then el, then en_US, so the version
    // must rise by exactly one per row. Repeating en_US after the loop must leave it at three.
    for (const auto& [given, stored] : cases) {
        await(p->setLocale(given));
        ++expectedBumps;
        EXPECT_EQ(p->getString(QStringLiteral("locale")), stored);
        EXPECT_EQ(Themes::versionNotifier().value() - before, expectedBumps);
    }
    await(p->setLocale(QStringLiteral("en_US")));
    EXPECT_EQ(Themes::versionNotifier().value() - before, expectedBumps);
    EXPECT_EQ(p->localeObject().territory(), QLocale::UnitedStates);
}

TEST_F(PrefsTest, RecordSessionStampsTheFirstOpenOnce) {
    // 30 × 86'400'000 ms.
    constexpr qint64 thirtyDays = 2'592'000'000LL;
    struct Case {
        std::optional<bool> firstTimeOpen;
        qint64 expectedFirstOpen;
    };
    // With first_time_open absent or true the stamp is the present, 1'700'000'000'000. A stored
    // false means the app was opened before, so the stamp is set back thirty days to
    // 1'697'408'000'000. The false row must stay last: the part after the loop continues from the
    // file it leaves behind.
    for (const Case& c :
         {Case{std::nullopt, now}, Case{true, now}, Case{false, now - thirtyDays}}) {
        QJsonObject initial;
        if (c.firstTimeOpen)
            initial.insert(QStringLiteral("first_time_open"), *c.firstTimeOpen);
        writeFile(initial);
        auto p = opened();
        await(p->recordSession());
        EXPECT_EQ(p->sessionCount(), 1);
        EXPECT_EQ(p->getInt(QStringLiteral("first_open_at")), c.expectedFirstOpen);
    }
    // A later run counts the session and keeps the stamp.
    const qint64 stamped = now - thirtyDays;
    // One day later. The stamp must not follow the clock, and the count goes from the 1 left in
    // the file to 2.
    now += 86'400'000;
    auto p = opened();
    await(p->recordSession());
    EXPECT_EQ(p->sessionCount(), 2);
    EXPECT_EQ(p->getInt(QStringLiteral("first_open_at")), stamped);
    EXPECT_EQ(p->firstOpenAt()->toMSecsSinceEpoch(), stamped);
}

}  // namespace

namespace {

TEST_F(PrefsTest, CategoryDefaultsReadInStoredOrderAndAnyBadEntryEmptiesThem) {
    const QString valid = QStringLiteral(
        "{\"categoryId\":\"%1\",\"defaultReminderMinutes\":15,\"defaultPriority\":null,"
        "\"notificationsOn\":true,\"defaultRepeatPattern\":\"R1;f=D\"}");
    struct Case {
        QString stored;
        QStringList keys;
    };
    // Entries keep the order of the text, z before a. An entry that is not an object, like 5, is
    // skipped and its neighbours stay, but an object with a field of the wrong kind, here minutes
    // as "15", empties the whole result.
    const std::vector<Case> cases = {
        {QStringLiteral("{\"z\":%1,\"a\":%2}").arg(valid.arg("z"), valid.arg("a")), {"z", "a"}},
        {QStringLiteral("{\"a\":%1,\"b\":5}").arg(valid.arg("a")), {"a"}},
        {QStringLiteral("{\"a\":%1,\"b\":{\"defaultReminderMinutes\":\"15\"}}").arg(valid.arg("a")),
         {}},
        {QStringLiteral("[1,2]"), {}},
        {QStringLiteral("{broken"), {}},
        {QString(), {}},
    };
    for (const Case& c : cases) {
        writeFile({{QStringLiteral("category_defaults_v1"), c.stored}});
        auto p = opened();
        QStringList keys;
        // Keys are gathered in iteration order, so the comparison covers order as well as content.
        for (const auto& [key, model] : p->categoryDefaults()) keys << key;
        EXPECT_EQ(keys, c.keys) << c.stored.toStdString();
    }
}

TEST_F(PrefsTest, CategoryDefaultsAreWrittenWithAllFiveFieldsInOrder) {
    auto p = opened();
    CategoryDefaultsModel model;
    model.categoryId = QStringLiteral("c1");
    model.defaultReminderMinutes = 60;
    // c1 stands before a0 on purpose of the check: QJsonObject sorts its keys, so the expected
    // text, with c1 first, cannot come from a plain QJsonObject. Unset fields are written as null,
    // not left out.
    SharedPreferencesService::CategoryDefaultsMap map = {
        {QStringLiteral("c1"), model}, {QStringLiteral("a0"), CategoryDefaultsModel{}}};
    await(p->setCategoryDefaults(map));
    EXPECT_EQ(*p->getString(QStringLiteral("category_defaults_v1")),
              QStringLiteral("{\"c1\":{\"categoryId\":\"c1\",\"defaultReminderMinutes\":60,"
                             "\"defaultPriority\":null,\"notificationsOn\":null,"
                             "\"defaultRepeatPattern\":null},"
                             "\"a0\":{\"categoryId\":\"\",\"defaultReminderMinutes\":null,"
                             "\"defaultPriority\":null,\"notificationsOn\":null,"
                             "\"defaultRepeatPattern\":null}}"));
    EXPECT_EQ(p->categoryDefaults(), map);
}

TEST_F(PrefsTest, ModalCustomizationFallsBackToTheDefaults) {
    for (const char* stored :
         {"", "{oops", "[]", "{\"task\": [{\"key\": \"taskAi\", \"visible\": 3}]}"}) {
        // In the last row the JSON is valid but visible is a number; one such field is enough to
        // drop the stored configuration in favour of the defaults.
        writeFile({{QStringLiteral("modal_customization_v1"), QString::fromLatin1(stored)}});
        auto p = opened();
        EXPECT_EQ(p->modalCustomizationConfig(), ModalCustomizationConfig::defaults()) << stored;
    }
    auto p = opened();
    auto sections = ModalCustomizationConfig::defaults().sectionsFor(ModalEntity::task);
    sections[0].visible = false;
    const auto changed =
        ModalCustomizationConfig::defaults().copyWithEntity(ModalEntity::task, sections);
    await(p->setModalCustomizationConfig(changed));
    // A second service on the same file while p is still open; it can know the change only from
    // the disk.
    auto reopened = opened();
    EXPECT_EQ(reopened->modalCustomizationConfig(), changed);
}

TEST_F(PrefsTest, AccessibilityPrefsReadTheirThreeKeysUnclamped) {
    writeFile(
        {{QStringLiteral("a11y_font_scale"), 2.0}, {QStringLiteral("a11y_larger_taps"), true}});
    auto p = opened();
    const AccessibilityPrefs a11y = p->accessibilityPrefs();
    // 2.0 comes back as stored, and the bold key, absent from the file, reads as false.
    EXPECT_EQ(a11y.fontScale, 2.0);
    EXPECT_FALSE(a11y.boldText);
    EXPECT_TRUE(a11y.largerTapTargets);
}

}  // namespace
