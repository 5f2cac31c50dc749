#include "print/SlipPrintService.h"

#include "print/SlipRenderer.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTimer>
#include <QToolBar>

#include <QCoro/QCoroSignal>

#include <memory>

namespace {

struct DeleteLater
{
    void operator()(QObject* object) const { object->deleteLater(); }
};

void offerSaveAsPdf(QPrintPreviewDialog* dialog, const QByteArray& pdf, const QString& documentName)
{
    auto* action = new QAction(QObject::tr("Save as PDF"), dialog);
    action->setObjectName(QStringLiteral("saveAsPdf"));
    QObject::connect(action, &QAction::triggered, dialog, [dialog, pdf, documentName] {
        auto* picker = new QFileDialog(dialog, QObject::tr("Save as PDF"));
        picker->setAttribute(Qt::WA_DeleteOnClose);
        picker->setAcceptMode(QFileDialog::AcceptSave);
        picker->setNameFilter(QObject::tr("PDF documents (*.pdf)"));
        picker->setDefaultSuffix(QStringLiteral("pdf"));
        picker->selectFile(documentName + QStringLiteral(".pdf"));
        QObject::connect(picker, &QFileDialog::fileSelected, dialog, [dialog, pdf](const QString& path) {
            QString error;
            if (SlipPrintService::savePdf(pdf, path, &error))
                return;
            auto* box
                = new QMessageBox(QMessageBox::Warning, QObject::tr("Save as PDF"),
                                  QObject::tr("The slip could not be saved: %1").arg(error), QMessageBox::Ok, dialog);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        });
        picker->open();
    });
    if (auto* toolbar = dialog->findChild<QToolBar*>()) {
        toolbar->addSeparator();
        toolbar->addAction(action);
    } else {
        dialog->addAction(action);
    }
}

} // namespace

void SlipPrintService::preparePrinter(QPrinter& printer, const QByteArray& pdf, const QString& documentName)
{
    printer.setDocName(documentName);
    printer.setFullPage(true);
    const QSizeF points = SlipRenderer::pageSize(pdf);
    if (!points.isEmpty()) {
        // Roll paper is named in millimetres (74 mm), the unit printer drivers take custom sizes in.
        const QSizeF millimetres = points * (25.4 / 72.0);
        const QPageSize slipPage(millimetres, QPageSize::Millimeter, QStringLiteral("Slip 74 mm"),
                                 QPageSize::ExactMatch);
        printer.setPageLayout(QPageLayout(slipPage, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    }
}

bool SlipPrintService::savePdf(const QByteArray& pdf, const QString& path, QString* error)
{
    // QSaveFile writes beside the target and renames at commit, so a failure leaves no half file.
    QSaveFile file(path);
    if (pdf.isEmpty()) {
        if (error)
            *error = QObject::tr("the slip is empty");
        return false;
    }
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

QCoro::Task<> SlipPrintService::print(QByteArray pdf, QString documentName, QWidget* parent)
{
    if (!parent)
        parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();

    // The printer outlives the dialog: the coroutine frame ends only after the dialog is gone.
    const auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    preparePrinter(*printer, pdf, documentName);

    auto* dialog = new QPrintPreviewDialog(printer.get(), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QString::fromLatin1(dialogObjectName));
    dialog->setProperty(pdfProperty, pdf);
    dialog->setWindowTitle(documentName);
    // Asked for whatever paper the user picks; the slip itself never changes.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [pdf](QPrinter* target) { SlipRenderer::paint(pdf, target); });
    offerSaveAsPdf(dialog, pdf, documentName);

    // Closing deletes the dialog, and so does the end of its parent: either way the print is over.
    // The relay that wakes this coroutine is still delivering that wake-up when the coroutine
    // ends, so it must be deleted later, not with the coroutine frame.
    const std::unique_ptr<QTimer, DeleteLater> closed(new QTimer);
    closed->setSingleShot(true);
    QTimer* relay = closed.get();
    QObject::connect(dialog, &QObject::destroyed, relay, [relay] { relay->start(0); });
    dialog->open();
    co_await qCoro(relay, &QTimer::timeout);
}
