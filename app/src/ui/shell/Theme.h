#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QApplication;
class QPushButton;

// The program's look in one place: the accent purple, the page background, the Poppins font.
class Theme
{
public:
    static inline const QColor accent{0xB2, 0x48, 0xB2};     // 0xFFB248B2
    static inline const QColor background{0xF8, 0xFA, 0xF9}; // 0xFFF8FAF9
    static inline const QColor errorRed{0xD3, 0x2F, 0x2F};
    static inline const QColor successGreen{0x2E, 0x7D, 0x32};

    // Loads the embedded Poppins files and makes "Poppins" the application font. Falls back to
    // the system sans font when they are absent.
    static void install(QApplication& app);

    // A Poppins font of the given pixel size and CSS-like weight (400, 500, 600, 700).
    static QFont font(qreal pixelSize, int weight = 400);

    // Turns a colour given as a 32-bit ARGB integer into a colour.
    static QColor fromArgb(quint32 argb);

    // Style sheet of the purple filled button used by dialogs and forms.
    static QString primaryButtonStyle(int radius = 8);
    static void makePrimary(QPushButton* button, int radius = 8);
};
