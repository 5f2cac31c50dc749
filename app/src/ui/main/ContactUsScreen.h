#pragma once

#include <QWidget>

// Fixed support contacts from the settings file: the managing director, the phone (also on
// WhatsApp) and the e-mail address. Nothing on it can be clicked.
class ContactUsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ContactUsScreen(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitRows();

    QList<QWidget*> m_rows;
};
