#pragma once
// Lookups and copies by id over the list states of the notifiers (records with a local row id
// `std::optional<qint64> id`).

#include <QList>
#include <QString>

#include <optional>

namespace brevola {

// The index of the record with that id; -1 when none has it (an absent id matches nothing).
template <class Record>
qsizetype indexById(const QList<Record>& list, std::optional<qint64> id) {
    if (!id) {
        return -1;
    }
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].id == id) {
            return i;
        }
    }
    return -1;
}

template <class Record>
std::optional<Record> findById(const QList<Record>& list, std::optional<qint64> id) {
    const qsizetype i = indexById(list, id);
    return i < 0 ? std::nullopt : std::optional<Record>(list[i]);
}

// The list with the record of the same id replaced; unchanged when no record has that id.
template <class Record>
QList<Record> replaceById(QList<Record> list, const Record& record) {
    const qsizetype i = indexById(list, record.id);
    if (i >= 0) {
        list[i] = record;
    }
    return list;
}

// The list without the record of that id.
template <class Record>
QList<Record> removeById(QList<Record> list, std::optional<qint64> id) {
    const qsizetype i = indexById(list, id);
    if (i >= 0) {
        list.removeAt(i);
    }
    return list;
}

// The same by a text key (a record's key member, e.g. &TaskModel::firestoreID).
template <class Record, class Key>
qsizetype indexByKey(const QList<Record>& list, Key Record::*member, const QString& key) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].*member == key) {
            return i;
        }
    }
    return -1;
}

}  // namespace brevola
