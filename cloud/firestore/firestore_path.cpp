/*
 * Checks slash-separated Firestore paths and converts them to resource names, addresses and field
 * paths, with segments() as the shared check.
 */
#include "cloud/firestore/firestore_path.h"

#include <QRegularExpression>
#include <QUrl>

#include <stdexcept>

namespace brevola::cloud::firestore_path {

QStringList segments(const QString& path) {
    // An empty path splits into one empty part, so it throws as well.
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
            part.toUtf8().size() > 1500) {
            throw std::invalid_argument("not a valid Firestore path: \"" + path.toStdString() +
                                        "\"");
        }
    }
    return parts;
}

bool isDocumentPath(const QString& path) {
    // Collections and documents alternate, so "tasks/k1" with two segments is a document and
    // "tasks" a collection.
    return segments(path).size() % 2 == 0;
}

bool isCollectionPath(const QString& path) {
    return segments(path).size() % 2 == 1;
}

QString resourceName(const QString& documentsRoot, const QString& path) {
    // Whole names return before the check below.
    if (path.startsWith(QLatin1String("projects/"))) {
        return path;
    }
    // Called only for its exception.
    segments(path);
    return documentsRoot + QLatin1Char('/') + path;
}

QString relativePath(const QString& documentsRoot, const QString& name) {
    // The slash keeps a root from matching a longer name that merely begins with it.
    const QString prefix = documentsRoot + QLatin1Char('/');
    return name.startsWith(prefix) ? name.mid(prefix.size()) : name;
}

QString urlEncoded(const QString& path) {
    QStringList out;
    // Splitting first keeps the separators, which encoding the whole path would turn into %2F.
    for (const QString& part : segments(path)) {
        out << QString::fromLatin1(QUrl::toPercentEncoding(part));
    }
    return out.join(QLatin1Char('/'));
}

QString fieldPath(const QStringList& names) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z_0-9]*$"));
    QStringList out;
    for (const QString& name : names) {
        if (plain.match(name).hasMatch()) {
            out << name;
        } else {
            QString escaped = name;
            // Backslashes go first; otherwise those added for back quotes would be doubled.
            escaped.replace(QLatin1String("\\"), QLatin1String("\\\\"));
            escaped.replace(QLatin1String("`"), QLatin1String("\\`"));
            out << QLatin1Char('`') + escaped + QLatin1Char('`');
        }
    }
    return out.join(QLatin1Char('.'));
}

}  // namespace brevola::cloud::firestore_path
