#pragma once

#include <QString>
#include <QStringList>

namespace brevola::cloud::firestore_path {

// Splits a document or collection path ("sync/uid/tasks/k1") into its segments; throws
// std::invalid_argument for an empty segment, "." or "..", or a segment of more than 1,500
// bytes, so that a key can never step into another user's path.
QStringList segments(const QString& path);
bool isDocumentPath(const QString& path);
bool isCollectionPath(const QString& path);

// "projects/P/databases/D/documents/" + path (a path already in that form is kept).
QString resourceName(const QString& documentsRoot, const QString& path);
// The path below the documents root of a resource name (the whole name when it is
// another database's).
QString relativePath(const QString& documentsRoot, const QString& name);
// The segments percent-encoded for an address.
QString urlEncoded(const QString& path);

// A field path of a document's field names: each name as it stands when it is a plain
// identifier, else in back quotes with "`" and "\" escaped.
QString fieldPath(const QStringList& names);

}  // namespace brevola::cloud::firestore_path
