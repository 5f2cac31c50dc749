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
    // The purple button of a screen, 44 high.
    static QPushButton* button(QWidget* parent, const QString& text, const QString& objectName);
};
