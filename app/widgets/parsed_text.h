#pragma once
// A text whose e-mail addresses, phone numbers and web links, found by fixed patterns,
// become links in a style of their own; activating one (click, or Tab then Enter) hands the
// matched text to the callback of its kind. The text does not follow the user's text size.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace brevola {

enum class ParsedType { email, phone, url };

struct ParsedTextStyle {
    QFont font;
    QColor colour;
    bool underline = false;
};

struct MatchText {
    ParsedType type;
    ParsedTextStyle style;
    std::function<void(const QString&)> onTap;
};

// One stretch of the built text: plain (entry -1) or a match of entries[entry].
struct ParsedSpan {
    QString text;
    int entry = -1;
    bool operator==(const ParsedSpan&) const = default;
};

class ParsedText : public QWidget {
    Q_OBJECT
public:
    static QString patternFor(ParsedType type);
    // The spans of a text, in order; a match's entry is an index into entries.
    static QList<ParsedSpan> buildSpans(const QString& text, const QList<MatchText>& entries);

    ParsedText(QString text, ParsedTextStyle style, QList<MatchText> entries,
               Qt::TextElideMode overflow = Qt::ElideNone, QWidget* parent = nullptr);

    const QList<ParsedSpan>& spans() const { return _spans; }
    QLabel* label() const { return _label; }
    // Runs the callback of span i (as a click on it does).
    void activate(int spanIndex);

private:
    QString html() const;

    QString _text;
    ParsedTextStyle _style;
    QList<MatchText> _entries;
    QList<ParsedSpan> _spans;
    QLabel* _label;
};

}  // namespace brevola
