#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

class QPrinter;
class QWidget;

// Hands a built slip to the platform's print dialog with a preview drawn from the
// slip's own PDF bytes; the preview also saves those bytes as a PDF file.
class SlipPrintService
{
public:
    // Opens the preview dialog over `parent` (or over the window in front when null)
    // and completes when that dialog is closed, printed or cancelled. The dialog that
    // offered "Print" stays open underneath.
    static QCoro::Task<> print(QByteArray pdf, QString documentName, QWidget* parent = nullptr);

    // Sets the printer's paper to the slip's own page, no margins, portrait.
    static void preparePrinter(QPrinter& printer, const QByteArray& pdf, const QString& documentName);

    // Writes the bytes whole or not at all; `error` receives the reason on failure.
    static bool savePdf(const QByteArray& pdf, const QString& path, QString* error = nullptr);

    // The preview dialog's object name and the property holding the bytes it shows.
    static constexpr const char* dialogObjectName = "slipPrintPreview";
    static constexpr const char* pdfProperty = "slipPdf";
};
