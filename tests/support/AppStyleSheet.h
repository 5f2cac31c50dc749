#pragma once

#include "ui/shell/Theme.h"

#include <QApplication>

// The desk's application style sheet for one test's duration, without the rest of Theme::install
// (fonts, palette), which would change the sizes other cases of the same program measure.
class AppStyleSheet
{
public:
    AppStyleSheet() { qApp->setStyleSheet(Theme::styleSheet()); }
    ~AppStyleSheet() { qApp->setStyleSheet(QString()); }
    AppStyleSheet(const AppStyleSheet&) = delete;
    AppStyleSheet& operator=(const AppStyleSheet&) = delete;
};
