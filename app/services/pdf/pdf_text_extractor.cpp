/*
 * Turns a PDF into plain text through Qt's PDF module, or throws a PdfTextError whose kind tells
 * why it could not. The path is first opened as an ordinary file, then loaded as a PDF, then read
 * page by page, and last checked for visible text. Each stage throws on its own failure, so a
 * returned string always holds at least one character that is not white space. No state is kept
 * between calls.
 */
#include "services/pdf/pdf_text_extractor.h"

#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>

namespace brevola {

QString PdfTextExtractor::extract(const QString& path) {
    QFile file(path);
    // This trial open comes first because QFile can give the system's reason in words, while
    // QPdfDocument::load only returns an error code. A missing file or one without read permission
    // therefore ends here as unreadable, with its path in the message.
    if (!file.open(QIODevice::ReadOnly))
        throw PdfTextError(
            PdfTextError::Kind::unreadable,
            "cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    // Only the trial open needed this handle; load below opens the path again by itself.
    file.close();
    QPdfDocument document;
    // No password is set on the document, so a file that needs one to open ends in the
    // IncorrectPassword case.
    switch (document.load(path)) {
        case QPdfDocument::Error::None:
            break;
        case QPdfDocument::Error::IncorrectPassword:
            throw PdfTextError(PdfTextError::Kind::encrypted, "the PDF is protected by a password");
        // Shares the encrypted kind with the password case: code that looks at kind() treats both
        // alike, and only the message tells them apart.
        case QPdfDocument::Error::UnsupportedSecurityScheme:
            throw PdfTextError(PdfTextError::Kind::encrypted,
                               "the PDF's encryption is not supported");
        case QPdfDocument::Error::InvalidFileFormat:
        case QPdfDocument::Error::DataNotYetAvailable:
            throw PdfTextError(PdfTextError::Kind::notPdf, "the file is not a PDF");
        // Takes the remaining codes, such as a file that vanished between the trial open above and
        // the load.
        default:
            throw PdfTextError(PdfTextError::Kind::unreadable, "the PDF cannot be read");
    }
    QStringList pages;
    // A page without text still adds an empty entry, so page breaks stay countable: pages "a", ""
    // and "b" become "a\n\nb".
    for (int i = 0; i < document.pageCount(); ++i) pages << document.getAllText(i).text();
    document.close();
    const QString text = pages.join(QLatin1Char('\n'));
    // Trimming serves the test only; the text returned keeps its outer white space. Two blank
    // pages join to "\n", which trims to nothing and counts as no text, as does a document with no
    // pages.
    if (text.trimmed().isEmpty())
        throw PdfTextError(PdfTextError::Kind::noText, "the PDF holds no text");
    return text;
}

}  // namespace brevola
