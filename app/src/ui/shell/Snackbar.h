#pragma once

#include "core/Feedback.h"

#include <QTimer>
#include <QWidget>

// A transient bar at the bottom of the window with a title and a message: white on red for
// refusals and errors, white on green for successes, white on dark grey otherwise. It lies above
// every dialog and disappears by itself.
class Snackbar : public QWidget
{
    Q_OBJECT
public:
    Snackbar(QWidget* host, const QString& title, const QString& message, Feedback::SnackbarStyle style);

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    Feedback::SnackbarStyle style() const { return m_style; }

    void open(int durationMs = 4000);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QString m_title;
    QString m_message;
    Feedback::SnackbarStyle m_style;
    QTimer m_timer;
};
