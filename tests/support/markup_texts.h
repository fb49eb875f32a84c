#pragma once
// Texts from records and the cloud that look like markup, and what a screen shows of them:
// every one of them must come back exactly as it was stored.

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

namespace brevola::test {

inline QStringList markupTexts() {
    return {
        QStringLiteral("<b>x</b>"), QStringLiteral("<img src=\"file:///etc/hostname\">"),
        QStringLiteral("&amp;"),    QStringLiteral("<"),
        QStringLiteral("&"),        QStringLiteral("Reise nach Köln: Ελληνικά & 한국어 <b>"),
    };
}

// What a label draws: its document's text when it renders rich text, else its text.
inline QString drawnText(const QLabel* label) {
    const Qt::TextFormat format = label->textFormat();
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument document;
        document.setHtml(label->text());
        return document.toPlainText();
    }
    return label->text();
}

// What a standard button draws: "&&" is one ampersand, a lone "&" marks the next character.
inline QString drawnText(const QAbstractButton* button) {
    const QString text = button->text();
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

// The texts drawn by the visible labels and buttons below `root`.
inline QStringList drawnTexts(const QWidget* root) {
    QStringList out;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisible())
            out << drawnText(label);
    }
    for (const QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty())
            out << drawnText(button);
    }
    return out;
}

// The names a screen reader reads below `node` (visible nodes only).
inline void collectAccessibleNames(QAccessibleInterface* node, QStringList& out, int depth = 0) {
    if (node == nullptr || depth > 30 || node->state().invisible)
        return;
    const QString name = node->text(QAccessible::Name);
    if (!name.isEmpty())
        out << name;
    for (int i = 0; i < node->childCount(); ++i)
        collectAccessibleNames(node->child(i), out, depth + 1);
}
inline QStringList accessibleNames(QWidget* root) {
    QStringList out;
    collectAccessibleNames(QAccessible::queryAccessibleInterface(root), out);
    return out;
}

}  // namespace brevola::test
