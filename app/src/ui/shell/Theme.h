#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QApplication;
class QPushButton;
class QWidget;

// The program's look in one place: every colour it draws with, the Poppins font and the
// application style sheet. Screens never write a colour: they mark a widget with an object name or
// a property ("role", "tone") that the style sheet styles, and painted views take the colours below.
class Theme
{
public:
    // The accent purple and its shades.
    static inline const QColor accent{0xB2, 0x48, 0xB2}; // 0xFFB248B2
    static inline const QColor accentHover{0x9E, 0x3A, 0x9E};
    static inline const QColor accentPressed{0x8A, 0x2F, 0x8A};
    static inline const QColor accentDeep{0x5E, 0x1F, 0x5E};  // focus rings
    static inline const QColor accentFaded{0xD9, 0xA6, 0xD9}; // a disabled primary button
    static inline const QColor accentTint{0xF3, 0xE5, 0xF3};  // pale fills under accent text
    static inline const QColor accentWash{0xF6, 0xEA, 0xF6};  // a hovered sheet row
    static inline const QColor accentMist{0xF8, 0xF0, 0xF8};  // the current stock search row
    static inline const QColor violet{0xB2, 0x50, 0xFE};      // the member overview's Close

    static inline const QColor background{0xF8, 0xFA, 0xF9}; // 0xFFF8FAF9
    static inline const QColor black{0, 0, 0};               // headings and plain text

    // Greys: the slate scale of cards and reports, the neutral scale of forms and rows.
    static inline const QColor slate900{0x11, 0x18, 0x27};
    static inline const QColor slate800{0x1F, 0x29, 0x37};
    static inline const QColor slate700{0x37, 0x41, 0x51};
    static inline const QColor slate600{0x4B, 0x55, 0x63};
    static inline const QColor slate500{0x6B, 0x72, 0x80};
    static inline const QColor slate400{0x9C, 0xA3, 0xAF}; // muted text: counts, empty lists
    static inline const QColor slate300{0xD1, 0xD5, 0xDB};
    static inline const QColor slate200{0xE5, 0xE7, 0xEB}; // light lines
    static inline const QColor slate100{0xF3, 0xF4, 0xF6}; // striped rows, tiles
    static inline const QColor blueGrey{0x60, 0x7D, 0x8B}; // menu icons
    static inline const QColor grey900{0x21, 0x21, 0x21};
    static inline const QColor grey800{0x42, 0x42, 0x42};
    static inline const QColor grey700{0x61, 0x61, 0x61};
    static inline const QColor grey600{0x75, 0x75, 0x75};
    static inline const QColor grey500{0x9E, 0x9E, 0x9E};
    static inline const QColor grey400{0xBD, 0xBD, 0xBD};
    static inline const QColor grey300{0xE0, 0xE0, 0xE0};
    static inline const QColor grey200{0xEE, 0xEE, 0xEE};
    static inline const QColor grey100{0xF5, 0xF5, 0xF5};
    static inline const QColor bodyText{0x33, 0x33, 0x33};
    static inline const QColor captionText{0x7E, 0x7E, 0x7A};
    static inline const QColor inactiveText{0x9B, 0x9A, 0x9A};
    static inline const QColor divider{0xD9, 0xD9, 0xD9};
    static inline const QColor cardLine{0xE6, 0xE6, 0xE6};
    static inline const QColor tileBadge{0xE9, 0xE9, 0xE9};
    static inline const QColor searchLine{0xEC, 0xEC, 0xEC};
    static inline const QColor searchFill{0xF7, 0xF7, 0xF8};
    static inline const QColor dialogText{0, 0, 0, 222};

    // States.
    static inline const QColor errorRed{0xD3, 0x2F, 0x2F};
    static inline const QColor errorTint{0xFD, 0xEC, 0xEA};
    static inline const QColor successGreen{0x2E, 0x7D, 0x32};
    static inline const QColor successTint{0xE8, 0xF5, 0xE9};
    static inline const QColor alertRed{0xED, 0x21, 0x28}; // late fees, inactive members
    static inline const QColor deleteRed{0xDF, 0x31, 0x25};
    static inline const QColor deleteRedHover{0xC4, 0x2A, 0x1F};
    static inline const QColor deleteRedDeep{0x7A, 0x1A, 0x13};
    static inline const QColor snackbarGrey{0x32, 0x32, 0x32};
    static inline const QColor presentDay{0x4D, 0xDA, 0x4B};
    static inline const QColor absentDay{0xFF, 0x97, 0x97};
    static inline const QColor upcomingDay{0xEE, 0xEF, 0xF2};
    static inline const QColor absentCount{0xE5, 0x39, 0x35};

    // The profit and loss cards: each figure's colour and the tint of its card.
    static inline const QColor incomeTeal{0x14, 0xB8, 0xA6};
    static inline const QColor incomeTint{0xE7, 0xF7, 0xF5};
    static inline const QColor salesOrange{0xF3, 0x8E, 0x22};
    static inline const QColor salesTint{0xFE, 0xF3, 0xE8};
    static inline const QColor expenceBlue{0x3B, 0x82, 0xF6};
    static inline const QColor expenceTint{0xEB, 0xF2, 0xFE};
    static inline const QColor profitYellow{0xFF, 0xCC, 0x00};
    static inline const QColor profitTint{0xFF, 0xF9, 0xE0};

    // Shadows and veils.
    static inline const QColor cardShadow{0, 0, 0, 60};
    static inline const QColor dialogVeil{0, 0, 0, 100};
    static inline const QColor switchEdge{0, 0, 0, 40};
    static inline const QColor bellEdge{0, 0, 0, 30};
    static inline const QColor glass{255, 255, 255, 40};
    static inline const QColor arrowGlass{255, 255, 255, 56};

    // Loads the embedded Poppins files and makes "Poppins" the application font, sets the palette
    // and the application style sheet. Falls back to the system sans font when the files are absent.
    static void install(QApplication& app);

    // The application style sheet, with the colours above written in.
    static QString styleSheet();

    // Marks a widget for the style sheet (e.g. "role" = "primary", "tone" = "muted") and restyles it
    // when it is already shown.
    static void mark(QWidget* widget, const char* property, const QString& value);

    // The one way a button becomes the purple filled button of dialogs and forms.
    static void makePrimary(QPushButton* button);

    // A Poppins font of the given pixel size and CSS-like weight (400, 500, 600, 700).
    static QFont font(qreal pixelSize, int weight = 400);

    // Turns a colour given as a 32-bit ARGB integer into a colour.
    static QColor fromArgb(quint32 argb);
};
