/*
 * Checks which theme presets RemoteConfigService returns for a given language and remote value,
 * and that RemoteConfigClient keeps its values on disk. The service takes two callbacks, one
 * giving a remote text by key and one giving the language, so its tests need neither network nor
 * files. Remote JSON is tried first, and the built-in table of twelve presets is the fallback. The
 * client tests work on a file in a temporary application support folder.
 */
#include "services/remote_config/remote_config_service.h"
#include "services/remote_config/remote_config_client.h"

#include "shell_test_support.h"
#include "support/app_folders_fixture.h"
#include "support/wait_for.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace brevola {
namespace {

// An empty remote text stands for "no remote value".
struct ThemeSetup {
    QString remote;
    QString language;
};

// The lambdas hold their own copies of both strings, so the service does not depend on the
// lifetime of setup. Any key other than default_themes gives an empty text, so a lookup under a
// wrong key would show up as the built-in table.
RemoteConfigService serviceWith(const ThemeSetup& setup) {
    return RemoteConfigService({[remote = setup.remote](const QString& key) {
                                    return key == QLatin1String("default_themes") ? remote
                                                                                  : QString();
                                },
                                [language = setup.language] {
                                    return language;
                                }});
}

QStringList titles(const QVariantList& presets) {
    QStringList out;
    // A preset that is not a map, or has no title, gives an empty string, so the result keeps the
    // length and order of the presets.
    for (const QVariant& p : presets) out << p.toMap().value(QStringLiteral("title")).toString();
    return out;
}

TEST(RemoteConfigService, BuiltInTableByLanguage) {
    struct Case {
        QString language;
        QString first;
        QString last;
    };
    // A region does not prevent a match: "pt_BR" gives the Portuguese titles. A language without a
    // table, here "ja", gives the English ones.
    const QList<Case> cases = {
        {QStringLiteral("de"), QStringLiteral("Leinen"), QStringLiteral("Lila Traum")},
        {QStringLiteral("en_US"), QStringLiteral("Linen"), QStringLiteral("Purple Dream")},
        {QStringLiteral("pt_BR"), QStringLiteral("Linho"), QStringLiteral("Sonho Roxo")},
        {QStringLiteral("ja"), QStringLiteral("Linen"), QStringLiteral("Purple Dream")},
        {QStringLiteral("el"), QString::fromUtf8("Λινό"), QString::fromUtf8("Μωβ Όνειρο")},
        {QStringLiteral("hi"), QString::fromUtf8("लिनन"), QString::fromUtf8("बैंगनी सपना")},
        {QStringLiteral("ko"), QString::fromUtf8("리넨"), QString::fromUtf8("보라빛 꿈")},
        {QStringLiteral("fr"), QStringLiteral("Lin"), QString::fromUtf8("Rêve Violet")},
    };
    for (const Case& c : cases) {
        const QStringList t = titles(serviceWith({QString(), c.language}).defaultThemes());
        // Stops the test on a wrong count, since first() and last() must not be called on an empty
        // list.
        ASSERT_EQ(t.size(), 12) << c.language.toStdString();
        EXPECT_EQ(t.first(), c.first);
        EXPECT_EQ(t.last(), c.last);
    }
}

TEST(RemoteConfigService, EveryLanguageHasTheSameColoursInOrder) {
    const QVariantList en = serviceWith({QString(), QStringLiteral("en")}).defaultThemes();
    ASSERT_EQ(en.size(), 12);
    const QVariantMap first = en.first().toMap();
    // These colour values are above the signed 32-bit maximum, so they are read and compared as
    // 64-bit numbers.
    EXPECT_EQ(first.value(QStringLiteral("primary")).toLongLong(), 0xFF4E5F8CLL);
    EXPECT_EQ(first.value(QStringLiteral("backGroundprimary")).toLongLong(), 0xFFFAF6F0LL);
    EXPECT_EQ(first.value(QStringLiteral("fontColor")).toLongLong(), 0xFFFFF9F1LL);
    for (const char* lang : {"de", "el", "en_US", "es", "fr", "hi", "it", "ko", "pt"}) {
        const QVariantList other =
            serviceWith({QString(), QString::fromLatin1(lang)}).defaultThemes();
        ASSERT_EQ(other.size(), 12) << lang;
        for (int i = 0; i < 12; ++i) {
            // The maps are copies, so removing the titles leaves the lists untouched. What remains
            // must match completely, keys included: a translation may differ only in its title.
            QVariantMap a = en[i].toMap(), b = other[i].toMap();
            a.remove(QStringLiteral("title"));
            b.remove(QStringLiteral("title"));
            EXPECT_EQ(a, b) << lang << " preset " << i + 1;
            // Presets 1 to 6 carry a font family; in the others the key is absent, not empty.
            EXPECT_EQ(a.contains(QStringLiteral("fontFamily")), i < 6);
        }
    }
    // Every preset reads as a theme record.
    const QList<ThemeModel> models =
        serviceWith({QString(), QStringLiteral("de")}).defaultThemeModels();
    ASSERT_EQ(models.size(), 12);
    // Index 4 is among the six presets with a font and index 6 is the first without one. The
    // absent key must arrive as nullopt.
    EXPECT_EQ(models[4].fontFamily, QStringLiteral("Roboto"));
    EXPECT_EQ(models[6].fontFamily, std::nullopt);
}

TEST(RemoteConfigService, RemoteValueWinsOnlyWhenUsable) {
    const QString remoteList = QStringLiteral(
        R"({"de": [{"title": "Fern", "primary": 1, "backGroundprimary": 2, "fontColor": 3}],)"
        R"( "en": [{"title": "Remote", "primary": 1, "backGroundprimary": 2, "fontColor": 3}]})");
    struct Case {
        const char* name;
        ThemeSetup setup;
        QString first;
        int count;
        bool logged;
    };
    // A value that is not a JSON map is logged and replaced by the built-in table. A map with an
    // unusable entry falls back without a log line. The en entry serves only when the language has
    // none: with "de" as a text, the result is the built-in "Leinen", not "Remote". An empty list
    // is a valid answer and gives no themes.
    const QList<Case> cases = {
        {"usable for the language",
         {remoteList, QStringLiteral("de")},
         QStringLiteral("Fern"),
         1,
         false},
        {"usable by its en entry",
         {remoteList, QStringLiteral("ja")},
         QStringLiteral("Remote"),
         1,
         false},
        {"a list, not a map",
         {QStringLiteral("[1, 2]"), QStringLiteral("de")},
         QStringLiteral("Leinen"),
         12,
         true},
        {"not JSON",
         {QStringLiteral("{oops"), QStringLiteral("de")},
         QStringLiteral("Leinen"),
         12,
         true},
        {"a number",
         {QStringLiteral("42"), QStringLiteral("en")},
         QStringLiteral("Linen"),
         12,
         true},
        {"entry is a text",
         {QStringLiteral(R"({"de": "Leinen", "en": [{"title": "Remote"}]})"), QStringLiteral("de")},
         QStringLiteral("Leinen"),
         12,
         false},
        {"no entry for the language or en",
         {QStringLiteral(R"({"fr": []})"), QStringLiteral("de")},
         QStringLiteral("Leinen"),
         12,
         false},
        {"an empty list counts",
         {QStringLiteral(R"({"de": []})"), QStringLiteral("de")},
         QString(),
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture must exist before the themes are read, because the log line is written
        // during that call.
        shelltest::ConsoleCapture console;
        const QVariantList themes = serviceWith(c.setup).defaultThemes();
        EXPECT_EQ(themes.size(), c.count);
        // first() needs a list that is not empty, and the empty remote list has no title to
        // compare.
        if (c.count > 0) {
            EXPECT_EQ(titles(themes).first(), c.first);
        }
        EXPECT_EQ(console.linesStartingWith(QStringLiteral("default_themes: ")).size(),
                  c.logged ? 1 : 0);
    }
}

TEST(RemoteConfigService, BadPresetsOfARemoteListAreLeftOutOfTheRecords) {
    const QString remote = QStringLiteral(
        R"({"en": [{"title": "Good", "primary": 1, "backGroundprimary": 2, "fontColor": 3},)"
        R"( "not a preset", {"title": "No colours"}]})");
    const QList<ThemeModel> models =
        serviceWith({remote, QStringLiteral("en")}).defaultThemeModels();
    // Of the three entries only "Good" is complete. The check allows one or two records, so it
    // requires at least one entry to be dropped without fixing what becomes of the preset that has
    // only a title.
    ASSERT_GE(models.size(), 1);
    EXPECT_EQ(models.first().name, QStringLiteral("Good"));
    EXPECT_LE(models.size(), 2);
}

class RemoteConfigClientTest : public test::AppFoldersTest {};

TEST_F(RemoteConfigClientTest, KeepsTheLastStoredValuesAcrossRuns) {
    // Each temporary client stands for a new run of the program. Before anything is stored, a key
    // reads as an empty text.
    EXPECT_EQ(RemoteConfigClient().getString(QStringLiteral("default_themes")), QString());
    RemoteConfigClient writer;
    // The wait matters: a new client can see the value only once it has been stored.
    test::waitFor(writer.storeFetched({{QStringLiteral("default_themes"), QStringLiteral("{}")}}));
    EXPECT_EQ(writer.getString(QStringLiteral("default_themes")), QStringLiteral("{}"));
    EXPECT_EQ(RemoteConfigClient().getString(QStringLiteral("default_themes")),
              QStringLiteral("{}"));

    // A damaged file reads as no values.
    QFile file(folders.applicationSupport() + QStringLiteral("/remote_config.json"));
    // Opening for writing truncates the file, so nothing of the stored values is left. It must be
    // closed before the next client is created, or the damaged text might not be on disk yet.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[not, an object");
    file.close();
    EXPECT_EQ(RemoteConfigClient().getString(QStringLiteral("default_themes")), QString());
}

}  // namespace
}  // namespace brevola
