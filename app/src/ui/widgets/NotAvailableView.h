#pragma once

#include <QWidget>

// Stands in for a section screen that is not part of the program yet: its title and
// "Not available yet", centred on a white card.
class NotAvailableView : public QWidget
{
    Q_OBJECT
public:
    explicit NotAvailableView(const QString& title, QWidget* parent = nullptr);

    QString title() const { return m_title; }

private:
    QString m_title;
};
