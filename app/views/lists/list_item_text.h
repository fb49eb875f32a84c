#pragma once
// An item's text (`ListItemText`): 13 pt in the font colour with the given decoration (a
// strike-through for done items); e-mail addresses, phone numbers and web links in it are
// bold, underlined and open through the URL launcher; a tap on the plain text shows the hint
// that a swipe deletes.

#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

namespace brevola {

class ParsedText;
struct MatchText;

// The three link entries of item texts and list titles, in the given font (made bold and
// underlined) and colour.
QList<MatchText> listLinkEntries(const QFont& font, const QColor& colour);

class ListItemText : public QWidget {
    Q_OBJECT
public:
    ListItemText(QString text, bool struckThrough, QWidget* parent = nullptr);
    ParsedText* parsed() const { return _parsed; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rebuild();

    QString _text;
    bool _struck;
    ParsedText* _parsed = nullptr;
};

}  // namespace brevola
