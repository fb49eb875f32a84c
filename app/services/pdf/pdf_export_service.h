#pragma once
// PDF export of a task, a checklist or a note: laid out on A4 pages with the standard
// Helvetica family (the check marks in ZapfDingbats), written to the temporary folder and
// handed to the share sheet. The exports never throw: a failure prints one debug line and
// gives false, and the caller shows its error snackbar.

#include <QCoro/QCoroTask>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace brevola {

class PdfPageWriter;

struct PdfChecklistItem {
    bool isDone = false;
    QString text;
};

class PdfExportService {
public:
    // A task (title, description, its steps by order) or a checklist (title, its items).
    static QCoro::Task<bool> exportAsPdf(std::optional<QList<PdfChecklistItem>> items, QString text,
                                         std::optional<QRect> shareOrigin, QString title);
    // A note: the text inserts of its rich-text operations; embeds are skipped.
    static QCoro::Task<bool> exportDeltaAsPdf(QVariantList operations,
                                              std::optional<QRect> shareOrigin, QString title);

    // The finished documents without writing or sharing them.
    static QByteArray buildDocument(const std::optional<QList<PdfChecklistItem>>& items,
                                    const QString& text, const QString& title);
    static QByteArray buildDeltaDocument(const QVariantList& operations, const QString& title);

    // The title without control characters and the characters Windows forbids in file names,
    // trimmed, "export" when nothing is left, + ".pdf"; shortened to fit a file name.
    static QString fileNameFor(const QString& title);
    // Lines and runs of writing systems: a line feed ends a piece and adds an empty one; a
    // code point of another non-Latin script than the run's starts a new piece.
    static QStringList splitByScript(const QString& text);
    // The texts of a note's operations, joined and trimmed.
    static QString deltaPlainText(const QVariantList& operations);

private:
    static QCoro::Task<void> saveAndShare(QByteArray document, QString title,
                                          std::optional<QRect> shareOrigin);
    static void drawChecklistItems(PdfPageWriter& pages, const QList<PdfChecklistItem>& items,
                                   qreal y);
};

}  // namespace brevola
