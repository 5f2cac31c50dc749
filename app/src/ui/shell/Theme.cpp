#include "ui/shell/Theme.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QPalette>
#include <QPushButton>

namespace {
QString& family()
{
    static QString name = QStringLiteral("Poppins");
    return name;
}
} // namespace

void Theme::install(QApplication& app)
{
    bool loaded = false;
    QDirIterator fonts(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf")}, QDir::Files, QDirIterator::Subdirectories);
    while (fonts.hasNext())
        loaded |= QFontDatabase::addApplicationFont(fonts.next()) >= 0;
    if (!loaded)
        family() = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();

    app.setFont(font(14));
    QPalette palette = app.palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    app.setPalette(palette);
}

QFont Theme::font(qreal pixelSize, int weight)
{
    QFont f(family());
    f.setPixelSize(qRound(pixelSize));
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

QColor Theme::fromArgb(quint32 argb)
{
    return QColor((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
}

QString Theme::primaryButtonStyle(int radius)
{
    return QStringLiteral(
               "QPushButton { background: #B248B2; color: white; font-weight: 500; border: 1px solid #E0E0E0;"
               " border-radius: %1px; padding: 6px 16px; }"
               "QPushButton:hover { background: #9E3A9E; }"
               "QPushButton:pressed { background: #8A2F8A; }"
               "QPushButton:focus { border: 2px solid #5E1F5E; }"
               "QPushButton:disabled { background: #D9A6D9; }")
        .arg(radius);
}

void Theme::makePrimary(QPushButton* button, int radius)
{
    button->setStyleSheet(primaryButtonStyle(radius));
    button->setCursor(Qt::PointingHandCursor);
}
