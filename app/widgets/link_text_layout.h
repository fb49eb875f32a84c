#pragma once
// A text laid out for painting, with its e-mail addresses, phone numbers and web links drawn
// bold and underlined (and struck through with the text when it is), for the rows that paint
// themselves instead of holding a label: which link lies under a point, and each link's
// address, so that a tap or the keyboard opens it through LinkActions.

#include "widgets/parsed_text.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <optional>

class QPainter;

namespace brevola {

struct TextLink {
    ParsedType type;
    QString text;  // the matched text, trimmed
    friend bool operator==(const TextLink&, const TextLink&) = default;
};

class LinkTextLayout {
public:
    // width > 0: wrapped to it; 0: one line, cut with an ellipsis at `elideWidth` when given.
    LinkTextLayout(const QString& text, const QFont& font, bool struckThrough, int width,
                   int elideWidth = 0);

    // The links of a text in order (the same as the layout's, without laying it out).
    static QList<TextLink> linksOf(const QString& text);

    int height() const { return _height; }
    const QList<TextLink>& links() const { return _links; }
    // Draws with its top left at `origin`, in the painter's pen.
    void draw(QPainter* painter, QPointF origin) const;
    // The index into links() of the link under `at` (relative to the origin), if any.
    std::optional<int> linkAt(QPointF at) const;

private:
    std::unique_ptr<QTextLayout> _layout;
    QList<TextLink> _links;
    QList<std::pair<int, int>> _ranges;  // start and length of each link in the laid-out text
    int _height = 0;
};

}  // namespace brevola
