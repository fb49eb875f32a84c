#pragma once
// The store of the locked (private) tasks: a database file of its own, "todos.db" (schema
// version 1), beside the main one in the database factory's folder. It is never synchronised
// and never part of a backup; the locked tasks page is its only reader and writer, and
// sign-out and account deletion empty it (deleteLockTasksDB). A static class: every call
// first waits for the one shared open.
//
// Rows are column maps (column name -> value): id, title, text, isdone ("true" or "false"),
// date (the creation day as "dd/MM/yyyy"), favorite (1 or 0), tobedone (a day as text).
//
// The file is kept readable by its owner only: its tasks are the user's private ones.

#include "platform/database/sql_database.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace brevola {

class ToDoBuilder {
public:
    ToDoBuilder() = delete;

    static constexpr const char* kFileName = "todos.db";
    static constexpr int kVersion = 1;
    // The one statement of the schema's creation.
    static QString createStatement();

    // Opens the file once; later calls (also those made while it opens) share that open.
    // A failed open is forgotten, so the next call opens again; its error reaches the caller.
    static QCoro::Task<SqlDatabase> db();
    static QCoro::Task<void> createTables(SqlExecutor database);

    // Every row, favourites first (the order within each group is the database's).
    static QCoro::Task<QList<QVariantMap>> getToDos();
    static QCoro::Task<QList<QVariantMap>> getToDosIsdoneFalse();
    static QCoro::Task<QList<QVariantMap>> getToDosIsdoneTrue();
    static QCoro::Task<QList<QVariantMap>> getToDosFavorite();

    // A new open row that is not a favourite; gives its id.
    static QCoro::Task<qint64> createToDo(QString title, QString text, QString date,
                                          QString tobedone);
    // Each gives the number of rows changed.
    static QCoro::Task<int> updateItem(qint64 id, QString title, QString text);
    static QCoro::Task<int> updateState(qint64 id, QString isdone);
    static QCoro::Task<int> addFavorite(qint64 id, int favorite);
    // Never fails: a failure is only printed, and the caller goes on as if the row were gone.
    static QCoro::Task<void> deleteItem(qint64 id);
    // Deletes every row; the file and the id counter stay.
    static QCoro::Task<void> deleteLockTasksDB();

    // Closes the shared open and forgets it (tests point the factory elsewhere in between).
    static QCoro::Task<void> closeDatabase();
};

}  // namespace brevola
