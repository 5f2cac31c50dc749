#pragma once

#include <QLabel>

// A text in Poppins of one weight, size and ARGB colour, centred or start-aligned. The three
// heading views differ only in their weight.
class HeadingText : public QLabel
{
    Q_OBJECT
public:
    HeadingText(const QString& text, bool centred, qreal fontSize, quint32 argb, int weight, QWidget* parent = nullptr);

    void setColor(quint32 argb);
    bool isCentred() const { return m_centred; }

private:
    bool m_centred;
};
