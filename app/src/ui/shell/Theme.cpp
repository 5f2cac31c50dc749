/*
 * Sets up the application's look once at startup and offers small helpers that screens use
 * afterwards. install() registers the bundled font files, settles the font family, then sets the
 * application font, palette and style sheet in that order. styleSheet() builds the sheet by
 * replacing each @name in the embedded template with the matching colour from the Theme constants,
 * through css(). mark() and makePrimary() set the widget properties the sheet's selectors match,
 * and re-polish widgets that are already styled. font() reads the family that install() settled
 * on, so fonts built before install() runs keep the initial family name.
 */
#include "ui/shell/Theme.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QHash>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>

namespace {
// A function-local static holds the family that every font() call uses; install() is the only code
// here that changes it.
QString& family()
{
    static QString name = QStringLiteral("Poppins");
    return name;
}

// How a colour is written in a style sheet: #rrggbb, or rgba() when it is see-through.
QString css(const QColor& c)
{
    // QColor::name() gives the #rrggbb form and drops alpha, so it is used only when the colour is
    // fully opaque.
    if (c.alpha() == 255)
        return c.name();
    // Alpha is written as its 0–255 integer: dialogText (0, 0, 0, 222) becomes "rgba(0, 0, 0,
    // 222)".
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// The names the style sheet below uses for the theme's colours ("@accent").
const QHash<QString, QColor>& sheetColours()
{
    // Built once on first use and kept for the rest of the run. Keys must match the @names in
    // kSheet exactly, including case, or styleSheet() finds no colour for them. A few entries are
    // derived rather than copied: presentCount is presentDay through darker(115), and the four
    // *Line colours are their figure colours through lighter(150), which scale the HSV value by
    // 1/1.15 and 1.5.
    static const QHash<QString, QColor> colours{
        {QStringLiteral("accent"), Theme::accent},
        {QStringLiteral("accentHover"), Theme::accentHover},
        {QStringLiteral("accentPressed"), Theme::accentPressed},
        {QStringLiteral("accentDeep"), Theme::accentDeep},
        {QStringLiteral("accentFaded"), Theme::accentFaded},
        {QStringLiteral("accentTint"), Theme::accentTint},
        {QStringLiteral("accentWash"), Theme::accentWash},
        {QStringLiteral("violet"), Theme::violet},
        {QStringLiteral("background"), Theme::background},
        {QStringLiteral("slate900"), Theme::slate900},
        {QStringLiteral("slate800"), Theme::slate800},
        {QStringLiteral("slate700"), Theme::slate700},
        {QStringLiteral("slate500"), Theme::slate500},
        {QStringLiteral("slate400"), Theme::slate400},
        {QStringLiteral("slate200"), Theme::slate200},
        {QStringLiteral("slate100"), Theme::slate100},
        {QStringLiteral("grey900"), Theme::grey900},
        {QStringLiteral("grey800"), Theme::grey800},
        {QStringLiteral("grey500"), Theme::grey500},
        {QStringLiteral("grey400"), Theme::grey400},
        {QStringLiteral("grey300"), Theme::grey300},
        {QStringLiteral("grey100"), Theme::grey100},
        {QStringLiteral("bodyText"), Theme::bodyText},
        {QStringLiteral("captionText"), Theme::captionText},
        {QStringLiteral("inactiveText"), Theme::inactiveText},
        {QStringLiteral("divider"), Theme::divider},
        {QStringLiteral("cardLine"), Theme::cardLine},
        {QStringLiteral("searchLine"), Theme::searchLine},
        {QStringLiteral("searchFill"), Theme::searchFill},
        {QStringLiteral("dialogText"), Theme::dialogText},
        {QStringLiteral("errorRed"), Theme::errorRed},
        {QStringLiteral("errorTint"), Theme::errorTint},
        {QStringLiteral("successGreen"), Theme::successGreen},
        {QStringLiteral("successTint"), Theme::successTint},
        {QStringLiteral("alertRed"), Theme::alertRed},
        {QStringLiteral("deleteRed"), Theme::deleteRed},
        {QStringLiteral("deleteRedHover"), Theme::deleteRedHover},
        {QStringLiteral("deleteRedDeep"), Theme::deleteRedDeep},
        {QStringLiteral("snackbarGrey"), Theme::snackbarGrey},
        {QStringLiteral("presentDay"), Theme::presentDay},
        {QStringLiteral("absentDay"), Theme::absentDay},
        {QStringLiteral("upcomingDay"), Theme::upcomingDay},
        {QStringLiteral("presentCount"), Theme::presentDay.darker(115)},
        {QStringLiteral("absentCount"), Theme::absentCount},
        {QStringLiteral("incomeTint"), Theme::incomeTint},
        {QStringLiteral("incomeLine"), Theme::incomeTeal.lighter(150)},
        {QStringLiteral("salesOrange"), Theme::salesOrange},
        {QStringLiteral("salesTint"), Theme::salesTint},
        {QStringLiteral("salesLine"), Theme::salesOrange.lighter(150)},
        {QStringLiteral("expenceBlue"), Theme::expenceBlue},
        {QStringLiteral("expenceTint"), Theme::expenceTint},
        {QStringLiteral("expenceLine"), Theme::expenceBlue.lighter(150)},
        {QStringLiteral("profitYellow"), Theme::profitYellow},
        {QStringLiteral("profitTint"), Theme::profitTint},
        {QStringLiteral("profitLine"), Theme::profitYellow.lighter(150)},
        {QStringLiteral("glass"), Theme::glass},
        {QStringLiteral("arrowGlass"), Theme::arrowGlass},
    };
    // The returned reference stays valid for the rest of the program.
    return colours;
}

// Widgets take their look from what they are marked as: a "role" says what a widget is (a card,
// the primary button, a search field), a "tone" which colour a text takes.
const char* const kSheet = R"(
[role="card"] { background: white; border-radius: 16px; }
#adminCard { background: white; border-radius: 12px; }
#adminCardDivider { background: @divider; }
[role="dialogCard"] { background: white; }
[role="page"] { background: white; }
QScrollArea[role="clearScroll"], [role="clearPage"] { background: transparent; }
#calendarScroll, #calendarScroll > QWidget > QWidget { background: transparent; }
QScrollArea[role="whiteScroll"], QScrollArea[role="whiteScroll"] > QWidget > QWidget { background: white; }
QScrollArea[role="whiteFrame"], #memberOverview { background: white; }

[tone="black"] { color: black; }
[tone="white"] { color: white; }
[tone="accent"] { color: @accent; }
[tone="muted"] { color: @slate400; }
[tone="caption"] { color: @captionText; }
[tone="body"] { color: @bodyText; }
[tone="text"] { color: @grey800; }
[tone="dark"] { color: @grey900; }
[tone="faint"] { color: @grey500; }
[tone="heading"] { color: @slate900; }
[tone="legend"] { color: @slate700; }
[tone="note"] { color: @slate500; }
[tone="dialog"] { color: @dialogText; }
[tone="alert"] { color: @alertRed; }
[tone="inactive"] { color: @inactiveText; }

QPushButton[role="primary"] { background: @accent; color: white; font-weight: 500; border: 1px solid @grey300;
    border-radius: 8px; padding: 6px 16px; }
QPushButton[role="primary"]:hover { background: @accentHover; }
QPushButton[role="primary"]:pressed { background: @accentPressed; }
QPushButton[role="primary"]:focus { border: 2px solid @accentDeep; }
QPushButton[role="primary"]:disabled { background: @accentFaded; }
QPushButton[role="primary"][corners="small"] { border-radius: 6px; }
QPushButton[role="outline"] { background: white; color: @accent; border: 1px solid @accent; border-radius: 8px; }
QPushButton[role="outline"]:focus { border: 2px solid @accentDeep; }
QPushButton[role="danger"] { background: @deleteRed; color: white; border-radius: 8px; }
QPushButton[role="danger"]:hover { background: @deleteRedHover; }
QPushButton[role="danger"]:focus { border: 2px solid @deleteRedDeep; }
ExportButton { background: white; color: @accent; border: 1px solid @accent; border-radius: 8px; padding: 0 16px; }
ExportButton:hover, ExportButton:focus { background: @accentTint; }
ExportButton:disabled { color: @slate400; border-color: @slate200; background: white; }
PageTab { background: white; color: @slate400; border: 1px solid @slate200; border-radius: 10px; }
PageTab:checked { background: @accent; color: white; border: 1px solid @accent; }
PageTab:focus { border: 2px solid @accentDeep; }
#overviewClose { background: @violet; color: white; border: none; border-radius: 8px; }
#overviewClose:focus { border: 2px solid @accentDeep; }
#overviewPhoto { border: none; padding: 0; background: transparent; }
#overviewPhoto:focus { border: 2px solid @accent; border-radius: 45px; }
#photoViewerClose { color: white; background: @glass; border: none; border-radius: 6px; padding: 6px 14px; }
QPushButton[role="count"] { border-radius: 8px; padding: 0 16px; }
QPushButton[role="count"][tone="paid"] { background: @successTint; color: @successGreen; border: 1px solid @successGreen; }
QPushButton[role="count"][tone="paid"]:focus { border: 2px solid @successGreen; }
QPushButton[role="count"][tone="pending"] { background: @errorTint; color: @errorRed; border: 1px solid @errorRed; }
QPushButton[role="count"][tone="pending"]:focus { border: 2px solid @errorRed; }
QPushButton[role="sheetRow"] { background: white; border: none; text-align: left; }
QPushButton[role="sheetRow"]:hover, QPushButton[role="sheetRow"]:focus { background: @accentWash; }
QToolButton[role="plainIcon"] { border: none; background: transparent; }
#attendanceQrButton { border: none; padding: 0; }
#attendanceQrButton:focus { border: 2px solid @accent; border-radius: 6px; }

QLineEdit[role="formField"] { color: @grey800; background: white; border: 1px solid @grey400; border-radius: 6px;
    padding: 0 10px; }
QLineEdit[role="formField"]:focus { border: 1px solid @accent; }
QLineEdit[role="formField"]:read-only { background: @grey100; }
QLineEdit[role="search"] { background: @searchFill; border: 1px solid @searchLine; border-radius: 10px;
    padding: 0 10px; color: @bodyText; }
QLineEdit[role="search"]:focus { border: 1px solid @accent; }
#memberSearchField { background: white; border: 1px solid @grey300; border-radius: 10px; padding: 0 10px;
    color: @bodyText; }
#memberSearchField:focus { border: 1px solid @accent; }
#memberSearchCard { background: white; border: 1px solid @cardLine; border-radius: 12px; }
#saleSearchResults { background: white; border: 1px solid @slate200; border-radius: 12px; }
QCheckBox[role="switch"]::indicator { width: 44px; height: 24px; border-radius: 12px; }
QCheckBox[role="switch"]::indicator:unchecked { background: qradialgradient(cx:0.27, cy:0.5, radius:0.23, fx:0.27,
    fy:0.5, stop:0 white, stop:0.9 white, stop:1 @grey400); }
QCheckBox[role="switch"]::indicator:checked { background: qradialgradient(cx:0.73, cy:0.5, radius:0.23, fx:0.73,
    fy:0.5, stop:0 white, stop:0.9 white, stop:1 @accent); }

QProgressBar[role="spinner"] { background: @accentTint; border: none; border-radius: 3px; }
QProgressBar[role="spinner"]::chunk { background: @accent; border-radius: 3px; }
QAbstractItemView[role="whiteList"] { background: white; }
QAbstractItemView[role="clearList"] { background: transparent; }
QTableView[role="records"] { background: white; color: @grey800; }
QTableView[role="records"]:focus { border: 1px solid @accent; }
QTableView[role="records"] QHeaderView::section { background: white; color: @slate900; border: none;
    border-bottom: 1px solid @slate200; padding: 0 4px; }
QHeaderView[role="feeHeader"]::section { background: white; color: @slate400; border: none; padding: 0 4px;
    font-weight: 500; }
QHeaderView[role="weekdays"]::section { background: white; color: @slate500; border: none; padding: 4px 0; }

#snackbar { background: @snackbarGrey; border-radius: 8px; }
#snackbar[tone="error"] { background: @errorRed; }
#snackbar[tone="success"] { background: @successGreen; }
#snackbar QLabel { color: white; background: transparent; }
#sheetHeader { background: @accent; border-top-left-radius: 16px; border-top-right-radius: 16px; }
#sheetHandle { background: white; border-radius: 2px; }
#sheetLine { background: @grey300; }
#datePickerBar { background: @accent; border-radius: 8px; }
#datePickerBar QToolButton { color: white; background: transparent; border: none; font-size: 18px; padding: 2px 6px; }
#datePickerBar QToolButton:focus, #datePickerBar QToolButton:hover { background: @arrowGlass; border-radius: 6px; }
#splashScreen { background: white; }
#totalCard { background: @accentTint; border-radius: 12px; }
#salesTotals { border: 1px solid @slate200; border-radius: 10px; }
#totalExpence { color: @slate900; border: 1.5px solid @accent; border-radius: 10px; background: white; }
#expencePlaceholder { background: white; }
#notificationsListContent { background: white; }
[role="overviewTile"] { background: @slate100; border-radius: 8px; }
#ringChartView, #ringChartView * { background: transparent; }
[role="legendDot"] { border-radius: 6px; }
[role="legendDot"][tone="expence"] { background: @expenceBlue; }
[role="legendDot"][tone="sale"] { background: @salesOrange; }
[role="legendDot"][tone="profit"] { background: @profitYellow; }
#card_NetIncome { background: @incomeTint; border-radius: 14px; border: 1px solid @incomeLine; }
#card_Sales { background: @salesTint; border-radius: 14px; border: 1px solid @salesLine; }
#card_Expence { background: @expenceTint; border-radius: 14px; border: 1px solid @expenceLine; }
#card_NetProfit { background: @profitTint; border-radius: 14px; border: 1px solid @profitLine; }
StatCard QLabel[role="statHeading"] { color: @slate900; background: transparent; border: none; }
#chip { color: @slate800; background: white; border-radius: 13px; padding: 0 10px; border: none; }
QLabel[role="countCard"] { color: white; border-radius: 8px; }
#presentCount { background: @presentCount; }
#absentCount { background: @absentCount; }
[role="dayCell"] { border-radius: 6px; }
[role="dayCell"][dayState="present"] { background: @presentDay; }
[role="dayCell"][dayState="absent"] { background: @absentDay; }
[role="dayCell"][dayState="upcoming"] { background: @upcomingDay; }
[role="dayCell"] QLabel { color: white; }
[role="dayCell"][dayState="upcoming"] QLabel { color: @slate500; }
DayTile { background: @background; border-radius: 12px; }
DayTile[marked="true"] { background: @accent; }
[role="notificationRow"] { border-radius: 8px; background: @background; }
[role="notificationRow"][odd="true"] { background: white; }
)";
} // namespace

// Must run once, before any window is built, so that widgets are polished with this font, palette
// and sheet.
void Theme::install(QApplication& app)
{
    // Set to true as soon as one file registers; addApplicationFont returns -1 for a file it
    // cannot load.
    bool loaded = false;
    // Walks the :/fonts resource folder and its subfolders for .ttf files; when none are found,
    // the loop body never runs and loaded stays false.
    QDirIterator fonts(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf")}, QDir::Files, QDirIterator::Subdirectories);
    while (fonts.hasNext())
        loaded |= QFontDatabase::addApplicationFont(fonts.next()) >= 0;
    // With no bundled font loaded, the system's general font family is used, so font() never names
    // a family that is not installed.
    if (!loaded)
        family() = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();

    // This comes after the family is settled, so a fallback takes effect in the application font
    // too.
    app.setFont(font(14));
    // Starting from the current palette keeps every role not set below at its style's value.
    QPalette palette = app.palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, bodyText);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    app.setPalette(palette);
    // The sheet comes last; its rules override the palette wherever a selector matches, and the
    // palette covers the rest.
    app.setStyleSheet(styleSheet());
}

// Rebuilt on every call; install() calls it once.
QString Theme::styleSheet()
{
    // The capture takes letters and digits only, so in "@slate200;" the name ends before the
    // semicolon.
    static const QRegularExpression name(QStringLiteral("@([A-Za-z0-9]+)"));
    QString sheet = QString::fromLatin1(kSheet);
    QString result;
    qsizetype from = 0;
    // Text between matches is copied unchanged, and each match is replaced by its colour; from
    // marks the end of the previous match. For example, "color: @accent;" becomes "color:
    // #b248b2;".
    for (auto it = name.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result += QStringView(sheet).mid(from, m.capturedStart() - from);
        const auto found = sheetColours().constFind(m.captured(1));
        // In debug builds an unknown name stops the program with that name in the message; when
        // asserts are compiled out, it is replaced by nothing.
        Q_ASSERT_X(found != sheetColours().cend(), "Theme::styleSheet", qPrintable(m.captured(1)));
        result += found != sheetColours().cend() ? css(*found) : QString();
        from = m.capturedEnd();
    }
    // Appends the tail after the last match, or the whole sheet when there are no matches.
    result += QStringView(sheet).mid(from);
    return result;
}

// Sets the property as a dynamic property, since a char pointer names it.
void Theme::mark(QWidget* widget, const char* property, const QString& value)
{
    widget->setProperty(property, value);
    // Property selectors are evaluated when a widget is polished, so changing a property on a
    // polished widget has no visible effect until unpolish and polish run again. A widget not yet
    // polished picks up the value when it is first polished.
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
        // Schedules a repaint so the new rules appear at once.
        widget->update();
    }
}

void Theme::makePrimary(QPushButton* button)
{
    // Goes through mark(), so a button that is already shown switches to the primary look
    // immediately.
    mark(button, "role", QStringLiteral("primary"));
    button->setCursor(Qt::PointingHandCursor);
}

QFont Theme::font(qreal pixelSize, int weight)
{
    QFont f(family());
    // The pixel size is rounded to a whole number: 14.5 becomes 15, and 14.4 becomes 14.
    f.setPixelSize(qRound(pixelSize));
    // The CSS-style number is cast straight to QFont::Weight, whose Qt 6 values use the same scale
    // (400 Normal, 600 DemiBold), so values outside the enum are not checked here.
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

QColor Theme::fromArgb(quint32 argb)
{
    // The top byte is alpha, followed by red, green and blue: 0x80FF0000 gives red 255, green 0,
    // blue 0, alpha 128.
    return QColor((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
}
