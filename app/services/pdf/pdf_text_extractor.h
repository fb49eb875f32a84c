#pragma once
// The text of every page of a PDF file, for the text imports. A file that cannot be opened
// as a PDF, asks for a password or holds no text throws PdfTextError with what went wrong;
// the caller leaves its text unchanged.

#include <QString>

#include <stdexcept>

namespace brevola {

class PdfTextError : public std::runtime_error {
public:
    enum class Kind { unreadable, notPdf, encrypted, noText };
    PdfTextError(Kind kind, const std::string& what) : std::runtime_error(what), _kind(kind) {}
    Kind kind() const { return _kind; }

private:
    Kind _kind;
};

class PdfTextExtractor {
public:
    // The pages' texts joined by "\n", in page order; blocking (run it on a worker).
    static QString extract(const QString& path);
};

}  // namespace brevola
