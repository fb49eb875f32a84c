// The document cache on real files in a temporary folder, then the document store client
// with it: reads kept from a scripted server, and answered from the cache once no server
// answers.

#include "cloud/firestore/document_cache.h"
#include "cloud/cloud_error.h"
#include "cloud/firestore/firestore_client.h"
#include "local_http_server.h"
#include "support/wait_for.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brevola::cloud {
namespace {

// Has to name the same project as the clients' projectId, demo-p, because a document's REST name
// begins with this root.
const QString kRoot = QStringLiteral("projects/demo-p/databases/(default)/documents");

// Path and title go into the JSON text unescaped, so they must hold no quote or backslash: text
// that does not parse gives an empty object here, not an error. The three-argument arg() fills its
// markers in one pass.
QJsonObject restDocument(const QString& path, const QString& title) {
    return QJsonDocument::fromJson(QStringLiteral(R"({"name": "%1/%2",
        "fields": {"title": {"stringValue": "%3"}},
        "createTime": "2024-01-01T00:00:00Z", "updateTime": "2024-01-02T00:00:00Z"})")
                                       .arg(kRoot, path, title)
                                       .toUtf8())
        .object();
}
CachedDocument cached(const QString& path, const QString& title) {
    return {path, restDocument(path, title)};
}
// "(none)" marks a document that is absent; one that exists without a title gives an empty string
// instead.
QString titleOf(const std::optional<QJsonObject>& json) {
    if (!json)
        return QStringLiteral("(none)");
    return json->value(QStringLiteral("fields"))
        .toObject()
        .value(QStringLiteral("title"))
        .toObject()
        .value(QStringLiteral("stringValue"))
        .toString();
}

class DocumentCacheTest : public ::testing::Test {
protected:
    // A subfolder, not the temporary folder itself, so that a file written beside the cache's own
    // folder can be noticed.
    QString folder() const { return dir.filePath(QStringLiteral("firestore")); }
    QTemporaryDir dir;
};

TEST_F(DocumentCacheTest, KeepsForgetsAndSurvivesARestart) {
    {
        // The block destroys this cache before another opens the same folder, as a restart would.
        // What the second one answers can only come from disk.
        DocumentCache cache(folder());
        test::waitFor(cache.keep({cached("c/a", "A"), cached("c/b", "B")}));
        test::waitFor(cache.keep({cached("c/a", "A2")}));  // a newer read replaces it
        test::waitFor(cache.forget({QStringLiteral("c/b")}));
        // keepQuery keeps the documents as well as the list: c/a becomes "A3" for a direct read
        // too, and c/x enters the cache by this call alone.
        test::waitFor(
            cache.keepQuery(QStringLiteral("q"), {cached("c/x", "X"), cached("c/a", "A3")}));
    }
    DocumentCache again(folder());
    EXPECT_EQ(titleOf(test::waitFor(again.document(QStringLiteral("c/a")))), QStringLiteral("A3"));
    EXPECT_EQ(titleOf(test::waitFor(again.document(QStringLiteral("c/b")))),
              QStringLiteral("(none)"));
    const auto answer = test::waitFor(again.query(QStringLiteral("q")));
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->size(), 2);
    // The order is the one given to keepQuery, with c/x before c/a, not the order of the paths.
    EXPECT_EQ(titleOf(answer->at(0)), QStringLiteral("X"));
    EXPECT_EQ(titleOf(answer->at(1)), QStringLiteral("A3"));
    // A query never kept gives no value at all, which differs from a known query whose list is
    // empty.
    EXPECT_FALSE(test::waitFor(again.query(QStringLiteral("another"))));
    // A query's document dropped since is left out of its answer.
    test::waitFor(again.forget({QStringLiteral("c/x")}));
    EXPECT_EQ(test::waitFor(again.query(QStringLiteral("q")))->size(), 1);
    // Names come from hashes: a path cannot reach outside the folder.
    test::waitFor(again.keep({cached("../../escape", "E")}));
    // Only plain files are listed, so the cache's own subfolder does not count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(DocumentCacheTest, TheLeastRecentlyUsedGoOnceTheLimitIsPassed) {
    // The paths and titles in this test all have the same length, so each document takes exactly
    // this many bytes as compact JSON and three of them fill the limit to the byte.
    const qint64 one = QJsonDocument(restDocument(QStringLiteral("c/a"), QStringLiteral("A")))
                           .toJson(QJsonDocument::Compact)
                           .size();
    DocumentCache cache(folder(), one * 3);
    test::waitFor(cache.keep({cached("c/a", "A")}));
    test::waitFor(cache.keep({cached("c/b", "B")}));
    test::waitFor(cache.keep({cached("c/c", "C")}));
    test::waitFor(cache.document(QStringLiteral("c/a")));  // a is used again: b is the oldest
    test::waitFor(cache.keep({cached("c/d", "D")}));
    EXPECT_LE(test::waitFor(cache.bytesOnDisk()), one * 3);
    QStringList kept;
    // These reads count as uses too. They run in the order a, c, d, which leaves c/a as the least
    // recently used for the second half of the test.
    for (const char* p : {"c/a", "c/b", "c/c", "c/d"}) {
        if (test::waitFor(cache.document(QString::fromLatin1(p))))
            kept << QString::fromLatin1(p);
    }
    EXPECT_EQ(kept, (QStringList{"c/a", "c/c", "c/d"}));
    // The order of use carries over to the next run.
    DocumentCache again(folder(), one * 3);
    // The three documents on disk already fill the limit, so keeping a fourth pushes out c/a.
    test::waitFor(again.keep({cached("c/e", "E")}));
    EXPECT_FALSE(test::waitFor(again.document(QStringLiteral("c/a"))));
    EXPECT_TRUE(test::waitFor(again.document(QStringLiteral("c/e"))));
}

// Three clients share one cache and one network: online talks to the scripted server, while the
// other two call a port where nothing answers. What online reads is therefore what offline can
// answer from, and the account id given to setCache decides whose entries a client sees.
class CachedClientTest : public DocumentCacheTest {
protected:
    CachedClientTest() {
        CloudConfig config;
        config.projectId = QStringLiteral("demo-p");
        config.firestoreUrl = server.url() + QStringLiteral("/v1");
        online = std::make_unique<FirestoreClient>(config, &network, nullptr);
        online->setCache(cache, QStringLiteral("uid-a"));
        // The same project where nothing answers: a port that was listening a moment ago.
        config.firestoreUrl = closedPortUrl() + QStringLiteral("/v1");
        offline = std::make_unique<FirestoreClient>(config, &network, nullptr);
        offline->setCache(cache, QStringLiteral("uid-a"));
        // Another account on the same device, with the same cache.
        otherUser = std::make_unique<FirestoreClient>(config, &network, nullptr);
        otherUser->setCache(cache, QStringLiteral("uid-b"));
    }
    // The server is destroyed on return, so the address outlives the listener that had it.
    static QString closedPortUrl() {
        LocalHttpServer gone;
        return gone.url();
    }
    static QByteArray body(const QJsonDocument& doc) { return doc.toJson(QJsonDocument::Compact); }
    // Gives the code of the CloudError the read ends with, or "answered" when it throws nothing.
    // Any other exception passes through and fails the test.
    QString offlineStatus(std::function<void()> read) {
        try {
            read();
            return QStringLiteral("answered");
        } catch (const CloudError& e) {
            return e.code();
        }
    }

    LocalHttpServer server;
    QNetworkAccessManager network;
    // dir belongs to the base class and is constructed first, so folder() already has its path
    // here. The clients are declared after the network and the cache and are therefore destroyed
    // before them; they hold a plain pointer to the network.
    std::shared_ptr<DocumentCache> cache = std::make_shared<DocumentCache>(folder());
    std::unique_ptr<FirestoreClient> online;
    std::unique_ptr<FirestoreClient> offline;
    std::unique_ptr<FirestoreClient> otherUser;
};

TEST_F(CachedClientTest, WhatWasReadAnswersWhileNoServerAnswers) {
    const QString a = QStringLiteral("collaborations/a");
    const QString b = QStringLiteral("collaborations/b");
    server.reply({200, body(QJsonDocument(restDocument(a, QStringLiteral("Shopping"))))});
    EXPECT_EQ(test::waitFor(online->getDocument(a)).get(QStringLiteral("title")).toString(),
              QStringLiteral("Shopping"));
    // The rows come as b, then a, the reverse of path order, so the offline answer shows whether
    // the server's order was kept.
    QJsonArray rows;
    rows.append(QJsonObject{{QStringLiteral("document"), restDocument(b, QStringLiteral("Trip"))}});
    rows.append(
        QJsonObject{{QStringLiteral("document"), restDocument(a, QStringLiteral("Shopping"))}});
    server.reply({200, body(QJsonDocument(rows))});
    // A kept answer belongs to this exact query: the same collection with a limit of 5 is unknown
    // to the cache further down, although the limit of 200 was answered.
    const Query query = Query(QStringLiteral("collaborations")).limit(200);
    EXPECT_EQ(test::waitFor(online->runQuery(query)).size(), 2);

    // No answer: the kept document and the query's last answer, in its order.
    const DocumentSnapshot doc = test::waitFor(offline->getDocument(a));
    EXPECT_TRUE(doc.exists);
    EXPECT_EQ(doc.get(QStringLiteral("title")).toString(), QStringLiteral("Shopping"));
    const QList<DocumentSnapshot> listed = test::waitFor(offline->runQuery(query));
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].path, b);
    EXPECT_EQ(listed[1].path, a);
    // b was never fetched by itself, only seen as a row of the query, so rows must be kept as
    // documents that other kinds of read can use.
    EXPECT_EQ(
        test::waitFor(offline->batchGet({b, a})).at(0).get(QStringLiteral("title")).toString(),
        QStringLiteral("Trip"));

    struct Case {
        const char* what;
        std::function<void()> read;
        QString status;
    };
    // Each of these must end in an error, not in an empty document or list, since the caller could
    // not tell "does not exist" from "not known here". The transaction's read fails although a is
    // in the cache: a transaction needs the server's present state.
    const Case cases[] = {
        {"a document never read",
         [&] { test::waitFor(offline->getDocument(QStringLiteral("collaborations/c"))); },
         "UNAVAILABLE"},
        {"a query never asked", [&] { test::waitFor(offline->runQuery(query.limit(5))); },
         "UNAVAILABLE"},
        {"a read inside a transaction",
         [&] { test::waitFor(offline->batchGet({a}, QStringLiteral("tx"))); }, "UNAVAILABLE"},
        {"another account's read", [&] { test::waitFor(otherUser->getDocument(a)); },
         "UNAVAILABLE"},
        {"another account's query", [&] { test::waitFor(otherUser->runQuery(query)); },
         "UNAVAILABLE"},
    };
    for (const Case& c : cases) EXPECT_EQ(offlineStatus(c.read), c.status) << c.what;

    // A refusal is the service's answer, never the cache's; a document gone is forgotten.
    server.reply({403, R"({"error": {"status": "PERMISSION_DENIED", "message": "no"}})"});
    // a is still in the cache at this point, yet the 403 has to reach the caller.
    EXPECT_EQ(offlineStatus([&] { test::waitFor(online->getDocument(a)); }),
              QStringLiteral("PERMISSION_DENIED"));
    server.reply({404, R"({"error": {"status": "NOT_FOUND", "message": "gone"}})"});
    // getDocument does not throw on a 404 but returns a snapshot with exists false. The same
    // answer drops a from the cache, which the offline read after it proves.
    EXPECT_FALSE(test::waitFor(online->getDocument(a)).exists);
    EXPECT_EQ(offlineStatus([&] { test::waitFor(offline->getDocument(a)); }),
              QStringLiteral("UNAVAILABLE"));
    server.reply({200, R"({"commitTime": "2024-01-03T00:00:00Z", "writeResults": [{}]})"});
    test::waitFor(online->commit({Write::remove(b)}));
    // The delete took b out of the cache and the 404 took a. The query itself is still known, so
    // it answers with an empty list, not with UNAVAILABLE.
    EXPECT_EQ(test::waitFor(offline->runQuery(query)).size(), 0);
}

}  // namespace
}  // namespace brevola::cloud
