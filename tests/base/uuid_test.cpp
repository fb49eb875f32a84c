#include "base/uuid.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

using brevola::Uuid;

namespace {

TEST(UuidTest, TextFormAndVersions) {
    const QRegularExpression form(QStringLiteral(
        "^[0-9a-f]{8}-[0-9a-f]{4}-([14])[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    for (int i = 0; i < 50; ++i) {
        const QString v1 = Uuid::v1();
        const QString v4 = Uuid::v4();
        EXPECT_EQ(form.match(v1).captured(1), QStringLiteral("1")) << v1.toStdString();
        EXPECT_EQ(form.match(v4).captured(1), QStringLiteral("4")) << v4.toStdString();
        EXPECT_EQ(Uuid::version(v1), 1);
        EXPECT_EQ(Uuid::version(v4), 4);
    }
    EXPECT_FALSE(Uuid::isValid(QStringLiteral("not-a-uuid")));
    EXPECT_FALSE(Uuid::isValid(QStringLiteral("0123456789abcdef0123456789abcdef0123")));
    EXPECT_TRUE(Uuid::isValid(QStringLiteral("6F9619FF-8B86-4011-B42D-00C04FC964FF")));
    EXPECT_EQ(Uuid::version(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF")), 13);
}

// The 60-bit timestamp of a v1 text, to check monotonicity.
quint64 v1Timestamp(const QString& uuid) {
    const quint64 low = uuid.mid(0, 8).toULongLong(nullptr, 16);
    const quint64 mid = uuid.mid(9, 4).toULongLong(nullptr, 16);
    const quint64 high = uuid.mid(14, 4).toULongLong(nullptr, 16) & 0x0FFF;
    return (high << 48) | (mid << 32) | low;
}

TEST(UuidTest, V1IsUniqueMonotonicAndSharesNodeAndSequence) {
    QSet<QString> seen;
    quint64 last = 0;
    const QString first = Uuid::v1();
    for (int i = 0; i < 20000; ++i) {
        const QString id = Uuid::v1();
        EXPECT_FALSE(seen.contains(id));
        seen.insert(id);
        const quint64 ts = v1Timestamp(id);
        ASSERT_GT(ts, last);
        last = ts;
        ASSERT_EQ(id.mid(19), first.mid(19));  // clock sequence and node stay for the process
    }
    // The node is random: its multicast bit is set.
    EXPECT_EQ(first.mid(24, 2).toInt(nullptr, 16) & 1, 1);
    // Timestamps count 100-ns steps since 1582-10-15: the first one names about now.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const qint64 nowSteps =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100 +
        0x01B21DD213814000LL;
    EXPECT_LT(std::abs(qint64(v1Timestamp(first)) - nowSteps), 600'000'000LL);  // a minute
}

}  // namespace
