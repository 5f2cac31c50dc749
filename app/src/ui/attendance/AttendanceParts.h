#pragma once

#include <QString>

class QPushButton;
class QWidget;

// Building blocks the three attendance screens share, so they look alike.
class AttendanceParts
{
public:
    // The white rounded card a screen's parts sit in.
    static QWidget* card(QWidget* parent, const QString& objectName);
    // A page holding only a spinning circle (named `objectName`) in its middle.
    static QWidget* spinnerPage(QWidget* parent, const QString& objectName, const QString& accessibleName);
    // The purple button of a screen, 44 high.
    static QPushButton* button(QWidget* parent, const QString& text, const QString& objectName);
};
