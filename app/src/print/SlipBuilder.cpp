/*
 * Builds each slip by feeding a new SlipLayout its parts in page order: the heading, label/value
 * rows, separators and spaces, then the footer. Every add call moves the layout's cursor down, so
 * the order of calls here is the top-to-bottom order on paper. feeRow sets the base look of a row.
 * saleRow and the sales total start from it and change only the gaps, the line limit or the sizes.
 * The finished layout's PDF bytes are returned as they are, empty when libharu failed.
 */
#include "print/SlipBuilder.h"

#include "print/SlipLayout.h"

namespace {

using Weight = SlipLayout::Weight;

constexpr SlipLayout::Style gymNameStyle{14, Weight::Bold};
constexpr SlipLayout::Style titleStyle{11, Weight::Bold};

// The gym name and the title are each cut to two lines, so a long name cannot push the rest of the
// slip down without limit.
void addHeading(SlipLayout& layout, const SlipHeader& header, const QString& title)
{
    layout.addCentred(header.gymName, gymNameStyle, 2);
    layout.addSpace(4);
    layout.addCentred(title, titleStyle, 2);
    layout.addSpace(10);
    layout.addSeparator();
    layout.addSpace(10);
}

// printedBy is the last printed line. The spaces after it leave bottom margin and no text.
void addFooter(SlipLayout& layout, const SlipHeader& header, const QString& printedBy)
{
    layout.addCentred(QStringLiteral("Payment Received"), {8, Weight::Bold});
    layout.addCentred(QStringLiteral("Contact: ") + header.ownerPhone + QStringLiteral(" "), {10, Weight::Bold});
    layout.addSpace(5);
    layout.addCentred(QStringLiteral("Thank you for your payment!"), {8, Weight::Regular});
    layout.addCentred(printedBy, {8, Weight::Regular});
    layout.addSpace(5);
    layout.addSpace(20); // blank paper to tear off against
}

// paddingY is added both above and below the taller of label and value, so two such rows sit 8
// points apart plus their text height.
SlipLayout::Row feeRow(const QString& label, const QString& value)
{
    SlipLayout::Row row;
    row.label = label;
    row.value = value;
    row.labelStyle = {10, Weight::Regular};
    row.valueStyle = {10, Weight::Bold};
    row.paddingY = 4;
    return row;
}

// The 3 point gaps narrow the value column by 6 points and pull its right edge 3 points in from
// the margin. A maximum of three value lines makes addRow shrink an overlong value's font rather
// than let it run longer.
SlipLayout::Row saleRow(const QString& label, const QString& value)
{
    SlipLayout::Row row = feeRow(label, value);
    row.valueGapLeft = 3;
    row.valueGapRight = 3;
    row.maxValueLines = 3;
    return row;
}

} // namespace

QByteArray SlipBuilder::feeSlip(const FeeSlipData& data)
{
    return titledFeeSlip(data, QStringLiteral("Fee Slip"));
}

QByteArray SlipBuilder::admissionFeeSlip(const FeeSlipData& data)
{
    return titledFeeSlip(data, QStringLiteral("Admission Fee Slip"));
}

QByteArray SlipBuilder::titledFeeSlip(const FeeSlipData& data, const QString& title)
{
    SlipLayout layout;
    addHeading(layout, data.header, title);

    layout.addRow(feeRow(QStringLiteral("Member ID"), data.payment.memberId));
    layout.addRow(feeRow(QStringLiteral("Member Name"), data.payment.name));
    layout.addRow(feeRow(QStringLiteral("Father Name"), data.payment.fatherName));
    // Month and year share one value, joined by a single space.
    layout.addRow(feeRow(QStringLiteral("Month"), data.payment.month + QStringLiteral(" ") + data.payment.year));
    layout.addRow(feeRow(QStringLiteral("Fee Amount"), QStringLiteral("Rs. ") + data.payment.amount));
    layout.addRow(feeRow(QStringLiteral("Pending"), data.payment.pending));
    layout.addRow(feeRow(QStringLiteral("Date"), data.payment.date));
    layout.addRow(feeRow(QStringLiteral("Receive By"), data.payment.receivedBy));

    layout.addSpace(10);
    layout.addSeparator();
    layout.addSpace(16);
    addFooter(layout, data.header, QStringLiteral("Reciept Printed by Zentara Pro!"));
    return layout.toPdf();
}

QByteArray SlipBuilder::saleSlip(const SaleSlipData& data)
{
    SlipLayout layout;
    addHeading(layout, data.header, QStringLiteral("Sales Slip"));

    layout.addRow(saleRow(QStringLiteral("Order ID"), data.sale.saleId));
    layout.addRow(saleRow(QStringLiteral("Product Name"), data.sale.name));
    layout.addRow(saleRow(QStringLiteral("Product Price"), QStringLiteral("Rs. ") + data.sale.sellingPrice));
    layout.addRow(saleRow(QStringLiteral("Quantity"), data.sale.quantity));
    layout.addRow(saleRow(QStringLiteral("Date"), data.sale.date));
    layout.addRow(saleRow(QStringLiteral("Admin"), data.sale.adminName));

    layout.addSpace(6);
    layout.addSeparator();
    layout.addSpace(2);
    // The total starts from feeRow, not saleRow, so it has no gaps and no line limit: an overlong
    // total wraps at 14 points and is never shrunk.
    SlipLayout::Row total = feeRow(QStringLiteral("Total"), QStringLiteral("Rs. ") + data.sale.totalBill);
    total.labelStyle = {14, Weight::Regular};
    total.valueStyle = {14, Weight::Bold};
    layout.addRow(total);
    layout.addSpace(2);
    layout.addSeparator();
    layout.addSpace(16);
    addFooter(layout, data.header, QStringLiteral("Reciept Printed by Zentara PRO"));
    return layout.toPdf();
}
