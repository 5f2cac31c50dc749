// Fee entry against the real service: a demo member pays part of a month's fee through the fee
// entry; the member's fee history shows the payment with the pending amount it left; paying the
// same month again is refused as "Fee Already Paid". Each step is read back from the service.
#include "E2eFixture.h"

#include "controllers/AddFeeRecordController.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "support/FeedbackRecorder.h"
#include "support/FormTyping.h"
#include "ui/fees/AddFeeRecord.h"
#include "ui/fees/CheckFeeRecords.h"
#include "ui/fees/FeeHistoryModel.h"
#include "ui/widgets/MemberListModel.h"
#include "ui/widgets/MemberSearch.h"
#include "ui/widgets/MonthYearPicker.h"

#include <QLineEdit>
#include <QtTest>

using Kind = FeedbackRecorder::Kind;

class TestE2eFeesEntry : public QObject
{
    Q_OBJECT

    FeedbackRecorder feedback;
    E2eFixture desk;
    QWidget* window = nullptr;
    QJsonObject payer;

    // Whether the fee entry must point out older dues of the member after a payment today.
    bool owesMoreThanTodaysDue(const QString& id)
    {
        const QJsonArray dues = desk.list("getAllPendingofMember", {{"student_id", id}});
        return !(
            dues.isEmpty()
            || (dues.size() == 1 && dues.first().toObject().value("date").toString() == Commons::getCurrentDate()));
    }

    QStringList dialogTitles() const
    {
        QStringList titles;
        for (const auto& call : feedback.dialogs())
            titles << call.title;
        return titles;
    }

    // The fee entry with the demo member picked by name, for March 2049 (a month nobody paid).
    AddFeeRecord* entryFor(const QString& name)
    {
        auto* screen = new AddFeeRecord(window);
        screen->show();
        if (!QTest::qWaitFor([screen] { return !screen->isLoading(); }, 30000))
            return nullptr;
        QTest::keyClicks(screen->memberSearch()->searchField(), name);
        if (screen->memberSearch()->model()->rowCount() != 1)
            return nullptr;
        screen->memberSearch()->chooseRow(0);
        screen->monthYearPicker()->setMonth("March");
        screen->monthYearPicker()->setYear("2049");
        return screen;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(desk.start(E2eFixture::Gym::Demo));
        window = desk.window();
        payer = desk.member("2");
        QVERIFY(!payer.isEmpty());
    }
    void cleanupTestCase() { desk.stop(); }

    void partPaymentThenHistoryThenAlreadyPaid()
    {
        const QString id = payer.value("local_id").toString();
        const QString name = payer.value("name").toString();
        const QString standardFee = *Commons::monthlyFee().standard_monthly_fee;
        QCOMPARE(payer.value("package").toString(), "Standard Package");

        AddFeeRecord* entry = entryFor(name);
        QVERIFY(entry);
        QCOMPARE(formField(entry, "Member ID")->text(), id);
        QCOMPARE(formField(entry, "Fee")->text(), standardFee);
        formField(entry, "Remaining")->selectAll();
        QTest::keyClicks(formField(entry, "Remaining"), "300");
        feedback.clear();
        syncWait(entry->submit());
        const QStringList warning = owesMoreThanTodaysDue(id) ? QStringList{"This Member has Pendings"} : QStringList{};
        QCOMPARE(dialogTitles(), warning);
        const auto receipts = feedback.calls(Kind::RecordDialog);
        QCOMPARE(receipts.size(), 1);
        const QString feeId = receipts.first().rowValue("Fee ID");
        QCOMPARE(receipts.first().rowValue("Pending Amount"), "300");
        QCOMPARE(formField(entry, "Member ID")->text(), "");

        // The service holds the payment and the due it left.
        bool found = false;
        for (const auto& v : desk.list("getStudentFeeRecords", {{"id", id}})) {
            const QJsonObject fee = v.toObject();
            if (fee.value("month").toString() == "March" && fee.value("year").toString() == "2049") {
                found = true;
                QCOMPARE(fee.value("id").toVariant().toString(), feeId);
                QCOMPARE(fee.value("amount").toString(), standardFee);
                QCOMPARE(fee.value("takenBy").toString(), Commons::admin().name.value_or(QString()));
            }
        }
        QVERIFY(found);
        const QJsonArray dues = desk.list("getPendingofFeeRecord", {{"feeId", feeId}});
        QCOMPARE(dues.size(), 1);
        QCOMPARE(dues.first().toObject().value("pending_amount").toString(), "300");

        // The member's fee history: newest first, and its receipt with the pending amount.
        CheckFeeRecords history(window);
        history.show();
        QTRY_VERIFY_WITH_TIMEOUT(!history.isMembersLoading(), 30000);
        QTest::keyClicks(history.memberSearch()->searchField(), name);
        QCOMPARE(history.memberSearch()->model()->rowCount(), 1);
        syncWait(history.chooseMember(history.memberSearch()->model()->memberAt(0)));
        QVERIFY(history.recordCount() > 1);
        int row = -1;
        for (int r = 0; r < history.model()->rowCount(); ++r)
            if (history.model()->recordAt(r).id == feeId)
                row = r;
        QVERIFY(row >= 0);
        feedback.clear();
        syncWait(history.viewSlip(row));
        const auto slip = feedback.calls(Kind::RecordDialog);
        QCOMPARE(slip.size(), 1);
        QCOMPARE(slip.first().rowValue("Month"), "March 2049");
        QCOMPARE(slip.first().rowValue("Amount"), "Rs. " + standardFee);
        QCOMPARE(slip.first().rowValue("Pending Amount"), "Rs. 300");

        // The same month again: refused by the service, every value kept.
        AddFeeRecord* again = entryFor(name);
        QVERIFY(again);
        feedback.clear();
        syncWait(again->submit());
        QVERIFY(feedback.calls(Kind::RecordDialog).isEmpty());
        QCOMPARE(dialogTitles(), QStringList{"Fee Already Paid"} + warning);
        QCOMPARE(formField(again, "Member ID")->text(), id);
        QCOMPARE(formField(again, "Remaining")->text(), "0");
    }
};

QTEST_MAIN(TestE2eFeesEntry)
#include "tst_e2e_fees_entry.moc"
