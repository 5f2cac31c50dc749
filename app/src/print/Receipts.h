#pragma once

#include "print/SlipHeader.h"

#include <QString>

#include <QCoro/QCoroTask>

class QWidget;

// The print operations behind every "Print" button that offers a slip. Each builds a
// new document from the values it is given and completes when the print dialog closes;
// none checks or reports anything itself. `parent` is the dialog that offered "Print"
// (null: the window in front). Amounts come without a currency prefix.
class Receipts
{
public:
    // Fee entry: received-by is the admin the fee entry took when it opened.
    static QCoro::Task<> printFeeEntrySlip(QWidget* parent, SlipHeader header, QString memberId,
                                           QString name, QString fatherName, QString fee,
                                           QString month, QString year, QString date,
                                           QString remaining, QString receivedBy);

    // Member fee history: received-by is the admin signed in now, "N/A" when nameless.
    static QCoro::Task<> printFeeHistorySlip(QWidget* parent, SlipHeader header, QString memberId,
                                             QString name, QString fatherName, QString amount,
                                             QString pending, QString month, QString year,
                                             QString date, QString receivedBy);

    // Member registration: the admission fee slip.
    static QCoro::Task<> printAdmissionFeeSlip(QWidget* parent, SlipHeader header, QString memberId,
                                               QString name, QString fatherName, QString amount,
                                               QString month, QString year, QString date,
                                               QString pendingAmount, QString receivedBy);

    // Product sale dialog.
    static QCoro::Task<> printProductSaleSlip(QWidget* parent, SlipHeader header, QString saleId,
                                              QString name, QString sellingPrice, QString totalBill,
                                              QString quantity, QString date, QString adminName);

    // Sales by month, reprinting a past sale.
    static QCoro::Task<> printMonthSaleSlip(QWidget* parent, SlipHeader header, QString saleId,
                                            QString name, QString sellingPrice, QString totalBill,
                                            QString quantity, QString date, QString adminName);
};
