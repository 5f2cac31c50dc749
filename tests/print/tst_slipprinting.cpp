/*
 * Tests the slip printing path end to end: SlipBuilder makes the fee slip's PDF bytes,
 * SlipRenderer turns bytes into a page size, a raster image or a painted printer page, and
 * SlipPrintService prepares printers, saves bytes and runs the preview dialog. The rendering tests
 * compare the bounding box of dark pixels, not the pixels themselves, so pages written through
 * QPrinter can be checked against the source slip within a couple of pixels. The print operation
 * tests start a Receipts coroutine, find its preview dialog among the application's widgets by
 * object name, and read the PDF bytes the dialog carries in a property. They then reject the
 * dialog and wait for the coroutine to finish. Each test writes only inside its own QTemporaryDir,
 * which is removed when the test returns.
 */
#include "PdfProbe.h"
#include "SlipSamples.h"

#include "print/Receipts.h"
#include "print/SlipBuilder.h"
#include "print/SlipPrintService.h"
#include "print/SlipRenderer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using PrintStarter = std::function<QCoro::Task<>(QWidget*)>;
// QFETCH and QTest::addColumn need the std::function type registered with the meta-type system, or
// the data columns of printOperationsShowTheirSlip would not compile.
Q_DECLARE_METATYPE(PrintStarter)

namespace {

// The tests pass this shared header to every Receipts call, and printOperationsShowTheirSlip
// checks that its shop name and a "Contact: " line appear among the slip's text lines.
const SlipHeader header{QStringLiteral("Iron Temple Gym"), QStringLiteral("03001234567")};

// Builds the fee slip again from the sample data on each call, so every test works on its own copy
// of the bytes.
QByteArray feeSlip()
{
    return SlipBuilder::feeSlip(feeData());
}

// Lets a test learn that a print task has finished without awaiting it: the flag is set only after
// the wrapped task has returned. The flag points at a test's local variable, so each caller waits
// for it with QTRY_VERIFY before returning.
QCoro::Task<> markWhenDone(QCoro::Task<> task, bool* done)
{
    co_await std::move(task);
    *done = true;
}

// Returns the first visible preview dialog with the service's object name, or null. Callers poll
// it through QTRY_VERIFY because the dialog shows only after the event loop runs. Hidden dialogs
// are skipped, so a rejected preview that has not yet been deleted is not found again when the
// next one opens.
QPrintPreviewDialog* openPreview()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(widget);
        if (dialog && dialog->objectName() == QLatin1String(SlipPrintService::dialogObjectName) && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// The area of dark (printed) pixels, or an empty rect when the image is blank.
QRect inkBounds(const QImage& image)
{
    // The rect starts null, and uniting it with one 1x1 rect per dark pixel grows it to the
    // smallest rect holding them all. For example, dark pixels at (3,5) and (10,2) give left 3,
    // top 2, right 10 and bottom 5.
    QRect bounds;
    // Converting to 8-bit grayscale lets each pixel be read as one byte of the scan line, whatever
    // format the renderer produced.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x) {
            // Grey values 0 to 127 count as ink, and lighter values count as paper.
            if (row[x] < 128)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// An unreadable file gives empty bytes, so the later page-count and render checks fail instead of
// the test stopping early.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_SlipPrinting : public QObject
{
    Q_OBJECT

private slots:
    void rendersSlipAtResolution_data();
    void rendersSlipAtResolution();
    void brokenBytesDrawNothing_data();
    void brokenBytesDrawNothing();
    void printsOnSlipPaperAtSlipSize();
    void otherPaperKeepsTheLayout_data();
    void otherPaperKeepsTheLayout();
    void savesTheSlipBytes();
    void failedSaveLeavesNoFile();
    void printOperationsShowTheirSlip_data();
    void printOperationsShowTheirSlip();
    void cancelReturnsToOfferingDialog();
    void closingTheOwnerEndsThePrint();
};

// The resolutions include 203, which is not a multiple of 72, so the pixel size has a fractional
// part and its rounding is exercised.
void tst_SlipPrinting::rendersSlipAtResolution_data()
{
    QTest::addColumn<double>("dpi");
    QTest::newRow("screen") << 72.0;
    QTest::newRow("roll printer") << 203.0;
    QTest::newRow("fine") << 300.0;
}

void tst_SlipPrinting::rendersSlipAtResolution()
{
    QFETCH(double, dpi);
    const QByteArray pdf = feeSlip();
    // The page size comes back in points, the 1/72-inch unit the pixel checks below convert from.
    const QSizeF points = SlipRenderer::pageSize(pdf);
    // This is the fixed slip width in points that the builder is expected to produce, allowed to
    // drift by at most 0.01 point.
    QVERIFY(qAbs(points.width() - 209.76) < 0.01);

    const QImage image = SlipRenderer::render(pdf, dpi);
    QVERIFY(!image.isNull());
    // The expected pixel size is points × dpi / 72. At 300 dpi the width is 209.76 × 300 / 72 =
    // 874, and the tolerance of one pixel allows for rounding.
    QCOMPARE_LE(qAbs(image.width() - points.width() * dpi / 72), 1.0);
    QCOMPARE_LE(qAbs(image.height() - points.height() * dpi / 72), 1.0);
    const QRect ink = inkBounds(image);
    QVERIFY(!ink.isEmpty());
    // The text keeps to the 10 point margins.
    QCOMPARE_GE(ink.left(), qFloor(10 * dpi / 72) - 1);
    QCOMPARE_LE(ink.right(), qCeil((points.width() - 10) * dpi / 72) + 1);
}

// Three kinds of bad input: no bytes, plain text, and a real slip cut to its first 200 bytes, so
// the start of the PDF is present but its body is gone.
void tst_SlipPrinting::brokenBytesDrawNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a PDF") << QByteArray("Fee Slip\n");
    QTest::newRow("cut short") << feeSlip().left(200);
}

void tst_SlipPrinting::brokenBytesDrawNothing()
{
    QFETCH(QByteArray, bytes);
    // All three entry points must refuse the bytes: pageSize gives an empty size, render gives a
    // null image and paint returns false.
    QVERIFY(SlipRenderer::pageSize(bytes).isEmpty());
    QVERIFY(SlipRenderer::render(bytes, 72).isNull());
    // The printer writes to a PDF file in a temporary folder, so paint has a real device to draw
    // on and no job goes to a physical printer.
    QPrinter printer(QPrinter::HighResolution);
    QTemporaryDir dir;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
    QVERIFY(!SlipRenderer::paint(bytes, &printer));
}

void tst_SlipPrinting::printsOnSlipPaperAtSlipSize()
{
    const QByteArray pdf = feeSlip();
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out);
    // preparePrinter is expected to give the printer paper of the slip's own size, which the
    // page-size checks below verify.
    SlipPrintService::preparePrinter(printer, pdf, QStringLiteral("Fee Slip 123"));
    QVERIFY(SlipRenderer::paint(pdf, &printer));

    const QByteArray printed = readFile(out);
    QCOMPARE(PdfProbe::pageCount(printed), 1);
    // PdfProbe reads both page sizes on its own, so the check does not rely on SlipRenderer's own
    // pageSize.
    const QSizeF slip = PdfProbe::pageSize(pdf);
    const QSizeF paper = PdfProbe::pageSize(printed);
    // Qt's PDF printer writes its paper in whole points.
    QCOMPARE_LE(qAbs(paper.width() - slip.width()), 0.5);
    QCOMPARE_LE(qAbs(paper.height() - slip.height()), 0.5);

    // What came out looks like the slip: same ink, same place.
    const QRect expected = inkBounds(SlipRenderer::render(pdf, 72));
    const QRect actual = inkBounds(SlipRenderer::render(printed, 72));
    QVERIFY(!actual.isEmpty());
    QCOMPARE_LE(qAbs(actual.left() - expected.left()), 2);
    QCOMPARE_LE(qAbs(actual.top() - expected.top()), 2);
    QCOMPARE_LE(qAbs(actual.right() - expected.right()), 2);
    QCOMPARE_LE(qAbs(actual.bottom() - expected.bottom()), 2);
}

void tst_SlipPrinting::otherPaperKeepsTheLayout_data()
{
    QTest::addColumn<QPageSize>("paper");
    QTest::addColumn<double>("scale");
    // A4 is larger than the slip, so the slip is expected at its own size in the top-left corner,
    // which is a scale of 1.
    QTest::newRow("A4: slip size, top left") << QPageSize(QPageSize::A4) << 1.0;
    QTest::newRow("smaller than the slip: scaled down whole")
        << QPageSize(QSizeF(150, 150), QPageSize::Point, QString(), QPageSize::ExactMatch) << -1.0;
}

void tst_SlipPrinting::otherPaperKeepsTheLayout()
{
    QFETCH(QPageSize, paper);
    QFETCH(double, scale);
    const QByteArray pdf = feeSlip();
    const QSizeF slip = SlipRenderer::pageSize(pdf);
    if (scale < 0)
        scale = qMin(paper.sizePoints().width() / slip.width(), paper.sizePoints().height() / slip.height());

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out);
    SlipPrintService::preparePrinter(printer, pdf, QStringLiteral("Fee Slip 123"));
    // Setting the layout after preparePrinter replaces the slip paper with the test paper. The
    // zero margins put the printable area at the page corner, so the ink offsets can be compared
    // directly.
    printer.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF()));
    QVERIFY(SlipRenderer::paint(pdf, &printer));

    // Rendering the source at 72 × scale dpi gives the slip at the size it should have on the new
    // paper. Rendering the printed page at 72 dpi puts both images in the same point-sized pixels.
    const QRect expected = inkBounds(SlipRenderer::render(pdf, 72 * scale));
    const QRect actual = inkBounds(SlipRenderer::render(readFile(out), 72));
    QVERIFY(!actual.isEmpty());
    QCOMPARE_LE(qAbs(actual.left() - expected.left()), 2);
    QCOMPARE_LE(qAbs(actual.top() - expected.top()), 2);
    QCOMPARE_LE(qAbs(actual.right() - expected.right()), 2);
    QCOMPARE_LE(qAbs(actual.bottom() - expected.bottom()), 2);
}

void tst_SlipPrinting::savesTheSlipBytes()
{
    const QByteArray pdf = feeSlip();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("slip.pdf"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The file is filled first so the test can see that savePdf replaces the whole content and
        // does not just write over its start.
        old.write(QByteArray(5000, 'x')); // longer than the slip: must not leave a tail
    }
    QString error;
    // On failure, the error text savePdf reports becomes the test's failure message.
    QVERIFY2(SlipPrintService::savePdf(pdf, path, &error), qPrintable(error));
    // The saved file must match the builder's bytes exactly.
    QCOMPARE(readFile(path), pdf);
}

void tst_SlipPrinting::failedSaveLeavesNoFile()
{
    QTemporaryDir dir;
    // None of the parent folders exist, so the save has to fail.
    const QString missingDir = dir.filePath(QStringLiteral("no/such/folder/slip.pdf"));
    QString error;
    QVERIFY(!SlipPrintService::savePdf(feeSlip(), missingDir, &error));
    QVERIFY(!error.isEmpty());
    // A failed save must not leave a partial file behind.
    QVERIFY(!QFile::exists(missingDir));

    const QString path = dir.filePath(QStringLiteral("empty.pdf"));
    // Empty bytes must also be refused, even though the path itself is writable.
    QVERIFY(!SlipPrintService::savePdf(QByteArray(), path, &error));
    QVERIFY(!QFile::exists(path));
    // Listing with QDir::Hidden also catches hidden files, such as leftover temporary files from a
    // save. QDir::Files leaves out folders, so the expected list is empty.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void tst_SlipPrinting::printOperationsShowTheirSlip_data()
{
    // Each row holds a starter that launches one Receipts operation under a given parent. It also
    // holds the text lines its slip must show, in top-to-bottom order.
    QTest::addColumn<PrintStarter>("start");
    QTest::addColumn<QStringList>("expected");

    // Turns the UTF-8 literals into QStrings for the record fields and the expected lines.
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    using Fee = SlipPrinter::FeeSlip;
    const FeePayment ali{.memberId = s("123"),
                         .name = s("Ali Khan"),
                         .fatherName = s("Ahmed Khan"),
                         .amount = s("2500"),
                         .pending = s("500"),
                         .month = s("January"),
                         .year = s("2025"),
                         .date = s("05 Mar, 2025"),
                         .receivedBy = s("Sara")};
    // The lambdas capture by value because the payments are locals of this data function, and the
    // starters are only called later in the test.
    QTest::newRow("fee entry") << PrintStarter([=](QWidget* parent) {
        return Receipts::printFeeSlip(parent, header, Fee::FeeEntry, ali);
    }) << QStringList{s("Fee Slip"),    s("Member ID 123"),  s("Month January 2025"), s("Fee Amount Rs. 2500"),
                      s("Pending 500"), s("Receive By Sara")};

    // A past fee printed again by a nameless admin reads "N/A".
    FeePayment history = ali;
    history.pending = s("700");
    history.month = s("Febuary");
    // With no receiver name, the past-fee slip is expected to print "Receive By N/A".
    history.receivedBy.clear();
    QTest::newRow("fee history, nameless admin")
        << PrintStarter(
               [=](QWidget* parent) { return Receipts::printFeeSlip(parent, header, Fee::FeeHistory, history); })
        << QStringList{s("Fee Slip"), s("Month Febuary 2025"), s("Fee Amount Rs. 2500"), s("Pending 700"),
                       s("Receive By N/A")};

    FeePayment named = ali;
    named.pending = s("0");
    // With an empty month, the month line is expected to hold only the year.
    named.month.clear();
    named.receivedBy = s("Bilal");
    QTest::newRow("fee history, named admin")
        << PrintStarter([=](QWidget* parent) { return Receipts::printFeeSlip(parent, header, Fee::FeeHistory, named); })
        << QStringList{s("Month 2025"), s("Pending 0"), s("Receive By Bilal")};

    // Only the past fee stands in for a nameless admin.
    FeePayment nameless = ali;
    // The same empty receiver on a new fee entry is expected to leave "Receive By" with nothing
    // after it.
    nameless.receivedBy.clear();
    QTest::newRow("fee entry, nameless admin") << PrintStarter([=](QWidget* parent) {
        return Receipts::printFeeSlip(parent, header, Fee::FeeEntry, nameless);
    }) << QStringList{s("Fee Slip"), s("Receive By")};

    FeePayment admission = ali;
    admission.memberId = s("57");
    admission.amount = s("3000");
    admission.pending = s("1000");
    admission.month = s("March");
    QTest::newRow("admission") << PrintStarter([=](QWidget* parent) {
        return Receipts::printFeeSlip(parent, header, Fee::Admission, admission);
    }) << QStringList{s("Admission Fee Slip"), s("Member ID 57"), s("Fee Amount Rs. 3000"), s("Pending 1000")};

    QTest::newRow("product sale") << PrintStarter([=](QWidget* parent) {
        // The expected lines show where each position of the sale record ends up: the first is the
        // order ID, the third the price, the fourth the total, the fifth the quantity and the last
        // the admin.
        return Receipts::printSaleSlip(
            parent, header, {s("77"), s("Whey Protein"), s("9000"), s("18000"), s("2"), s("05 Mar, 2025"), s("Bilal")});
    }) << QStringList{s("Sales Slip"), s("Order ID 77"), s("Product Price Rs. 9000"),
                      s("Quantity 2"), s("Admin Bilal"), s("Total Rs. 18000")};

    QTest::newRow("sales by month") << PrintStarter([=](QWidget* parent) {
        return Receipts::printSaleSlip(
            parent, header, {s("78"), s("Creatine"), s("4000"), s("4000"), s("1"), s("06 Mar, 2025"), s("Sara")});
    }) << QStringList{s("Sales Slip"), s("Order ID 78"), s("Product Name Creatine"), s("Total Rs. 4000")};
}

void tst_SlipPrinting::printOperationsShowTheirSlip()
{
    QFETCH(PrintStarter, start);
    QFETCH(QStringList, expected);

    bool done = false;
    // A null parent lets the preview open without any owning window.
    markWhenDone(start(nullptr), &done);
    // QTRY_VERIFY runs the event loop until the preview is showing, or fails after its timeout.
    QTRY_VERIFY(openPreview());
    // The QPointer becomes null once the dialog is deleted, which the last check waits for.
    QPointer<QPrintPreviewDialog> dialog = openPreview();
    QVERIFY(dialog->findChild<QAction*>(QStringLiteral("saveAsPdf")));

    // The preview carries the slip's PDF bytes in a dynamic property, so the text can be checked
    // without printing.
    const QByteArray pdf = dialog->property(SlipPrintService::pdfProperty).toByteArray();
    const QStringList lines = PdfProbe::textLines(pdf);
    // Starting at −1 lets the first line match at index 0. Each later line must be found after the
    // one before, which enforces the order. A missing line gives indexOf −1, which is never
    // greater than at, so it fails. For example, matches at 2 and then 5 pass, but 2 and then 1
    // fail.
    qsizetype at = -1;
    for (const QString& line : expected) {
        const qsizetype found = lines.indexOf(line);
        QVERIFY2(found > at, qPrintable(QStringLiteral("%1 in %2").arg(line, lines.join(u'|'))));
        at = found;
    }
    QVERIFY2(lines.contains(QStringLiteral("Iron Temple Gym")), qPrintable(lines.join(u'|')));
    QVERIFY(lines.contains(QStringLiteral("Contact: 03001234567")));

    // The operation must still be waiting while its preview is open.
    QVERIFY(!done); // still waiting for the dialog
    dialog->reject();
    // Rejecting the preview must let the coroutine finish and the dialog be deleted. Both happen
    // through the event loop, hence the polling.
    QTRY_VERIFY(done);
    QTRY_VERIFY(!dialog);
}

void tst_SlipPrinting::cancelReturnsToOfferingDialog()
{
    QDialog offering;
    offering.setWindowTitle(QStringLiteral("Fee Submitted"));
    offering.open();
    // Waiting until the dialog is shown makes sure it is a live window when it becomes the
    // preview's parent.
    QVERIFY(QTest::qWaitForWindowExposed(&offering));

    const auto print
        = [&] { return Receipts::printFeeSlip(&offering, header, SlipPrinter::FeeSlip::FeeEntry, feeData().payment); };

    bool firstDone = false;
    markWhenDone(print(), &firstDone);
    QTRY_VERIFY(openPreview());
    QPointer<QPrintPreviewDialog> first = openPreview();
    // The preview must be owned by the dialog that offered the print.
    QCOMPARE(first->parentWidget(), &offering);
    first->reject();
    QTRY_VERIFY(firstDone);
    QTRY_VERIFY(!first);
    // Cancelling the preview must leave the offering dialog open.
    QVERIFY(offering.isVisible());

    // Printing again opens a new preview with a document of its own.
    bool secondDone = false;
    markWhenDone(print(), &secondDone);
    QTRY_VERIFY(openPreview());
    QPointer<QPrintPreviewDialog> second = openPreview();
    // The second preview must carry its own readable PDF, not bytes left over from the first.
    QVERIFY(!PdfProbe::textLines(second->property(SlipPrintService::pdfProperty).toByteArray()).isEmpty());
    second->reject();
    QTRY_VERIFY(secondDone);
    QVERIFY(offering.isVisible());
    offering.reject();
}

void tst_SlipPrinting::closingTheOwnerEndsThePrint()
{
    // The dialog is created on the heap so the test can delete it while the print is still open.
    auto* offering = new QDialog;
    offering->open();
    bool done = false;
    markWhenDone(Receipts::printSaleSlip(offering, header, saleData().sale), &done);
    QTRY_VERIFY(openPreview());
    delete offering; // takes the preview with it
    // The coroutine is expected to finish once its preview goes away with its owner, so the test
    // does not hang.
    QTRY_VERIFY(done);
}

QTEST_MAIN(tst_SlipPrinting)
#include "tst_slipprinting.moc"
