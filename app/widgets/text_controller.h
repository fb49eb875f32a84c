#pragma once
// The text of a field, owned by the screen or sheet that hosts the field. Shared controls
// bind to it both ways and keep no text of their own, so the host reads and writes the text
// without reaching into the control.

#include <QObject>
#include <QString>

namespace brevola {

class TextController : public QObject {
    Q_OBJECT
public:
    explicit TextController(QString text = {}, QObject* parent = nullptr)
        : QObject(parent), _text(std::move(text)) {}

    QString text() const { return _text; }
    void setText(const QString& text) {
        if (text == _text)
            return;
        _text = text;
        Q_EMIT textChanged(_text);
    }
    void clear() { setText(QString()); }

Q_SIGNALS:
    void textChanged(const QString& text);

private:
    QString _text;
};

}  // namespace brevola
