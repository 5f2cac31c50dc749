#pragma once

#include <QWidget>

// The content of the progress indicator: a 70 by 70 box with the looping loading animation at
// 50 by 50. The caption is kept for screen readers only; it is not drawn.
class CupertinoProgressDialog : public QWidget
{
    Q_OBJECT
public:
    explicit CupertinoProgressDialog(const QString& text = QStringLiteral("Please Wait"), QWidget* parent = nullptr);
    QString text() const { return m_text; }

private:
    QString m_text;
};
