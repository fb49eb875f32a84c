// Console lines are masked wherever they come from: a plain qWarning of someone else's text
// once the program's masking handler is installed, and the default report of an error that
// nobody awaited even without it.

#include "base/console_masking.h"
#include "base/async/error_reporter.h"

#include <QDebug>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QStringList& printed() {
    static QStringList lines;
    return lines;
}

void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    printed() << message;
}

// The printed lines, with the handler that was there before put back.
class PrintedLines {
public:
    PrintedLines() : _before(qInstallMessageHandler(&capture)) { printed().clear(); }
    ~PrintedLines() { qInstallMessageHandler(_before); }
    QString all() const { return printed().join(u'\n'); }

private:
    QtMessageHandler _before;
};

TEST(ConsoleMaskingTest, ALineWithATokenIsPrintedMasked) {
    PrintedLines lines;
    brevola::installConsoleMasking();
    brevola::installConsoleMasking();  // twice changes nothing
    qWarning().noquote() << "[auth] refused: Authorization: Bearer eyJhbGciOi.eyJzdWIi.c2lnbmF0";
    qInfo().noquote() << "GET https://example.test/v1/docs?key=AIzaSyA-1234567890abcdefghijklmnop";
    qDebug().noquote() << "[sync] 3 changes sent";
    const QString out = lines.all();
    EXPECT_FALSE(out.contains(QStringLiteral("eyJzdWIi"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("AIzaSy"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[auth] refused: Authorization: ")))
        << out.toStdString();
    EXPECT_EQ(out.count(QStringLiteral("[redacted]")), 2) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[sync] 3 changes sent")));
}

TEST(ConsoleMaskingTest, TheDefaultReportOfAnUnawaitedErrorIsMasked) {
    const auto reporter = brevola::async::setErrorReporter({});  // the default: print
    PrintedLines lines;  // without the masking handler on top
    brevola::async::reportError(
        QStringLiteral("sign-in"),
        std::make_exception_ptr(std::runtime_error("rejected: password=hunter2 for ana")));
    brevola::async::setErrorReporter(reporter);
    EXPECT_EQ(lines.all(),
              QStringLiteral("[error] sign-in: rejected: password=[redacted] for ana"));
}

}  // namespace
