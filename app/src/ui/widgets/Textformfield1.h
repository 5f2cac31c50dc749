#pragma once

#include <QWidget>

class QLineEdit;
class HeadingTextW500;

// A label above a compact single-line input. The input's accessible name is the label.
class Textformfield1 : public QWidget
{
    Q_OBJECT
public:
    Textformfield1(const QString& label, bool readOnly, QLineEdit* field = nullptr, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QString label() const;
    void setReadOnly(bool readOnly);

    // The form check the screens may run: "please Enter Name" for an empty value, else "".
    QString validate() const;

private:
    HeadingTextW500* m_label;
    QLineEdit* m_field;
};
