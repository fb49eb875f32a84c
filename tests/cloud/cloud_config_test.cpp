/*
 * Pins how a CloudConfig is put together from a JSON file and environment variables, and which
 * service addresses follow from the result. The loads get a hand-built environment, so the
 * variables of the machine running the tests play no part. The checks then read the fields, the
 * addresses built by functionUrl and documentsRoot, and problem(), which is empty for a usable
 * configuration and holds a text otherwise.
 */
#include "cloud/cloud_config.h"

#include "support/app_folders_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace brevola::cloud {
namespace {

// Starts from an empty QProcessEnvironment rather than the system's, so a load sees exactly the
// variables listed. Names and values are read as Latin-1.
QProcessEnvironment environment(std::initializer_list<std::pair<const char*, const char*>> vars) {
    QProcessEnvironment env;
    for (const auto& [name, value] : vars) env.insert(QLatin1String(name), QLatin1String(value));
    return env;
}

class CloudConfigTest : public test::AppFoldersTest {};

TEST_F(CloudConfigTest, TheFileGivesTheProjectAndTheEnvironmentWins) {
    QFile file(CloudConfig::defaultFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        R"({"projectId": "brevola-prod", "apiKey": "from-file", "functionsRegion": "europe-west1",
                   "oauthClientId": "id", "oauthClientSecret": "s"})");
    // Closing flushes what QFile still buffers; without it the loads below could find an empty or
    // partial file.
    file.close();

    const CloudConfig plain = CloudConfig::load(CloudConfig::defaultFile(), QProcessEnvironment());
    EXPECT_EQ(plain.projectId, QStringLiteral("brevola-prod"));
    EXPECT_EQ(plain.functionUrl(QStringLiteral("aiGenerate")),
              QStringLiteral("https://europe-west1-brevola-prod.cloudfunctions.net/aiGenerate"));
    EXPECT_EQ(plain.documentsRoot(),
              QStringLiteral("projects/brevola-prod/databases/(default)/documents"));
    EXPECT_EQ(plain.problem(), QString());

    const CloudConfig overridden =
        CloudConfig::load(CloudConfig::defaultFile(),
                          environment({{"BREVOLA_CLOUD_API_KEY", "from-env"},
                                       {"BREVOLA_FUNCTIONS_URL", "http://127.0.0.1:5001/p/r/"}}));
    EXPECT_EQ(overridden.apiKey, QStringLiteral("from-env"));
    // The given address replaces the one made from region and project. It ends in a slash, and the
    // name must be joined without a second one.
    EXPECT_EQ(overridden.functionUrl(QStringLiteral("aiGenerate")),
              QStringLiteral("http://127.0.0.1:5001/p/r/aiGenerate"));
}

TEST_F(CloudConfigTest, EmulatorHostsPointEveryServiceAtThemWithADemoProject) {
    const CloudConfig config =
        CloudConfig::load(QStringLiteral("/nonexistent/cloud.json"),
                          environment({{"FIRESTORE_EMULATOR_HOST", "127.0.0.1:8080"},
                                       {"FIREBASE_AUTH_EMULATOR_HOST", "127.0.0.1:9099"}}));
    // Neither a file nor a variable names a project here, so setting an emulator host is what
    // brings in the demo project.
    EXPECT_EQ(config.projectId, QStringLiteral("demo-brevola"));
    EXPECT_EQ(config.firestoreUrl, QStringLiteral("http://127.0.0.1:8080/v1"));
    // Both sign-in services share one emulator host; the real service's host name becomes the
    // first part of the path and tells them apart.
    EXPECT_EQ(config.identityToolkitUrl,
              QStringLiteral("http://127.0.0.1:9099/identitytoolkit.googleapis.com/v1"));
    EXPECT_EQ(config.secureTokenUrl,
              QStringLiteral("http://127.0.0.1:9099/securetoken.googleapis.com/v1"));
    EXPECT_EQ(config.problem(), QString());

    // The functions: the emulator's address form, or the region and domain of a real project.
    const CloudConfig functions =
        CloudConfig::load(QStringLiteral("/nonexistent/cloud.json"),
                          environment({{"FUNCTIONS_EMULATOR_HOST", "127.0.0.1:5001"},
                                       {"BREVOLA_FUNCTIONS_REGION", "europe-west1"}}));
    // Project and region are parts of the path in this form. Only the functions host is set, and
    // that alone is enough to select the demo project.
    EXPECT_EQ(functions.functionUrl(QStringLiteral("aiGenerate")),
              QStringLiteral("http://127.0.0.1:5001/demo-brevola/europe-west1/aiGenerate"));
    const CloudConfig domain =
        CloudConfig::load(QStringLiteral("/nonexistent/cloud.json"),
                          environment({{"BREVOLA_CLOUD_PROJECT_ID", "p"},
                                       {"BREVOLA_FUNCTIONS_DOMAIN", "example.net"}}));
    // No region is given, so us-central1 is used; region and project "p" are joined into the host
    // name as us-central1-p.
    EXPECT_EQ(domain.functionUrl(QStringLiteral("aiGenerate")),
              QStringLiteral("https://us-central1-p.example.net/aiGenerate"));

    // A real project is never mixed with an emulator.
    const CloudConfig mixed =
        CloudConfig::load(QStringLiteral("/nonexistent/cloud.json"),
                          environment({{"FIRESTORE_EMULATOR_HOST", "127.0.0.1:8080"},
                                       {"BREVOLA_CLOUD_PROJECT_ID", "brevola-prod"}}));
    EXPECT_NE(mixed.problem(), QString());
}

TEST_F(CloudConfigTest, MissingAndBrokenFiles) {
    // A missing file does not throw: load returns a configuration whose problem() has a text.
    // Content that is not a JSON object does throw, whether it is valid JSON of another kind, such
    // as an array, or broken JSON.
    EXPECT_NE(CloudConfig::load(QStringLiteral("/nonexistent/cloud.json"), QProcessEnvironment())
                  .problem(),
              QString());
    EXPECT_THROW(CloudConfig::fromJson("[1, 2]"), std::runtime_error);
    EXPECT_THROW(CloudConfig::fromJson("{not json"), std::runtime_error);
}

}  // namespace
}  // namespace brevola::cloud
