// A gym's day against the real service, with a cash book kept here from what the operator typed
// (never from the service's own sums): fees in full, in part and with nothing paid, a
// registration with a remaining amount, a due received, a due written off, a received due deleted
// from the cleared list, a member deleted, two expenses, a sale of three pieces and a sale
// deleted. Then the collections of the day (all admins and each admin), of the month, the month's
// sales and the monthly statistics must equal the cash book to the rupee; and again after a
// second "Mark as Received" of the same due from another desk.
#include "E2eFixture.h"

#include "controllers/AddFeeRecordController.h"
#include "controllers/AddNewStudentController.h"
#include "controllers/AllStudentsController.h"
#include "controllers/CheckFeeRecordsController.h"
#include "controllers/ExpensesController.h"
#include "controllers/InventoryController.h"
#include "controllers/MakeSubAdminController.h"
#include "controllers/ProductSaleController.h"
#include "core/AmountText.h"
#include "core/Commons.h"
#include "core/MonthLists.h"
#include "support/FeedbackRecorder.h"
#include "ui/expenses/ProfitLossScreen.h"
#include "ui/fees/DailyCollectedFeeRecord.h"
#include "ui/fees/MonthlyCollectedFeeRecords.h"
#include "ui/sales/ViewSalesByMonth.h"
#include "ui/widgets/MonthYearPicker.h"

#include <QApplication>
#include <QLocale>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

QString grouped(qint64 value)
{
    return AmountText::grouped(value);
}

} // namespace

class TestE2eCashBook : public QObject
{
    Q_OBJECT

    FeedbackRecorder feedback;
    E2eFixture desk;
    QTemporaryDir files;
    QWidget* window = nullptr;
    QString today;
    QString feeMonth;   // this month as the month lists write it ("Febuary")
    QString salesMonth; // as the date formatter writes it
    QString year;
    QString boss;  // the super-admin's name
    QString clerk; // a plain admin's name

    // The cash book: what was handed over today, in all and by admin; the month's expenses and
    // what the customers paid for the sales still standing, with their profit.
    qint64 cash = 0;
    QMap<QString, qint64> cashBy;
    qint64 expenses = 0;
    qint64 sales = 0;
    qint64 salesProfit = 0;

    void took(const QString& admin, qint64 amount)
    {
        cash += amount;
        cashBy[admin] += amount;
    }

    QString photo()
    {
        const QString path = files.filePath("member.png");
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(path);
        return path;
    }

    // Registers a member as the registration form sends it; the member's ID.
    QString registerMember(const QString& name, const QString& fee, const QString& admission, const QString& remaining)
    {
        Student m;
        m.name = name;
        m.father_name = "Father of " + name;
        m.phone = "0300 1234567";
        m.cnic = "35202-1234567-1";
        m.age = "25";
        m.weight = "70";
        m.chest_size = m.belly_size = m.waist_size = m.arm_size = "30";
        m.package = "Standard Package";
        m.purpose = "Weight Loss";
        m.fee = fee;
        m.admission_fee = admission;
        m.total = QString::number(fee.toLongLong() + admission.toLongLong());
        m.due_fee = remaining;
        m.joining_date = today;
        AddNewStudentController c;
        feedback.showProgressDialog();
        if (syncWait(c.addStudentData(m, photo())) != QLatin1String("User Created Successfully"))
            return {};
        return AddNewStudentController::newMemberId();
    }

    // A fee for a month of next year as the fee entry sends it, taken today by the admin signed in.
    bool takeFee(const QString& memberId, const QString& month, const QString& fee, const QString& remaining)
    {
        AddFeeRecordController c;
        c.setAdminName();
        feedback.showProgressDialog();
        const QString nextYear = QString::number(year.toInt() + 1);
        const QString result = syncWait(c.addStudentFee({.memberId = memberId,
                                                         .name = "Member " + memberId,
                                                         .fatherName = "Father",
                                                         .amount = fee,
                                                         .pending = remaining,
                                                         .month = month,
                                                         .year = nextYear,
                                                         .date = today,
                                                         .receivedBy = c.receivedBy}));
        return result == QLatin1String("Fee Submitted Successfully");
    }

    QJsonObject openDueOf(const QString& memberId)
    {
        for (const QJsonValue& v : desk.list("getPendingDuesFeeRecords"))
            if (v.toObject().value("student_id").toString() == memberId)
                return v.toObject();
        return {};
    }

    // "Mark as Received" and "Delete" as the dues screens send them.
    bool receive(const QJsonObject& due)
    {
        CheckFeeRecordsController c;
        feedback.showProgressDialog();
        return syncWait(c.clearPendingDueRecord(due.value("id").toString(), due.value("student_id").toString(),
                                                due.value("regarding").toString(), due.value("total_amount").toString(),
                                                due.value("name").toString(), Commons::admin().name.value_or(QString()),
                                                due.value("pending_amount").toString()));
    }
    bool remove(const QJsonObject& due)
    {
        CheckFeeRecordsController c;
        feedback.showProgressDialog();
        return syncWait(c.deletePendingDueRecord(due.value("id").toString(), due.value("student_id").toString(),
                                                 due.value("regarding").toString(),
                                                 due.value("total_amount").toString(), due.value("name").toString(),
                                                 Commons::admin().name.value_or(QString())));
    }

    // What the owner reads on the four reports.
    void reportsEqualTheCashBook()
    {
        {
            DailyCollectedFeeRecord daily(window);
            daily.show();
            QVERIFY(QTest::qWaitFor([&] { return !daily.isLoading(); }, 30000));
            daily.setPickedDate(today);
            QSignalSpy shown(&daily, &CollectedFeeReport::recordsShown);
            daily.findChild<QPushButton*>("show")->click();
            QVERIFY(shown.wait(30000));
            QCOMPARE(daily.totalText(), "Total Income : Rs " + grouped(cash));
            for (auto it = cashBy.cbegin(); it != cashBy.cend(); ++it) {
                daily.filterStudents(it.key());
                QCOMPARE(daily.totalText(), "Total Income : Rs " + grouped(it.value()));
            }
        }
        {
            MonthlyCollectedFeeRecords monthly(window);
            monthly.show();
            QVERIFY(QTest::qWaitFor([&] { return !monthly.isLoading(); }, 30000));
            monthly.picker()->setMonth(feeMonth);
            monthly.picker()->setYear(year);
            syncWait(monthly.getRecords());
            QCOMPARE(monthly.totalText(), "Total Income : Rs " + grouped(cash));
            monthly.filterStudents(clerk);
            QCOMPARE(monthly.totalText(), "Total Income : Rs " + grouped(cashBy.value(clerk)));
        }
        {
            ViewSalesByMonth month(window);
            month.picker()->setMonth(feeMonth);
            month.picker()->setYear(year);
            syncWait(month.showSales());
            QCOMPARE(month.totalSalesText(), "Total Sales : Rs " + grouped(sales));
            QCOMPARE(month.totalProfitText(), "Total Profit : Rs " + grouped(salesProfit));
        }
        {
            ProfitLossScreen statistics(window);
            statistics.picker()->setMonth(feeMonth);
            statistics.picker()->setYear(year);
            syncWait(statistics.showReport());
            const ProfitLossReport& r = statistics.report();
            QCOMPARE(r.fees, cash);
            QCOMPARE(r.sales, sales);
            QCOMPARE(r.salesProfit, salesProfit);
            QCOMPARE(r.expenses, expenses);
            QCOMPARE(r.income, cash + sales);
            QCOMPARE(r.netProfit, salesProfit + cash - expenses);
        }
        QVERIFY2(feedback.dialogs().isEmpty(), qPrintable(feedback.dialogs().value(0).message));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(files.isValid());
        QVERIFY(desk.start());
        const QDate now = QDate::currentDate();
        today = Commons::getCurrentDate();
        feeMonth = MonthLists::months().at(now.month() - 1);
        salesMonth = QLocale(QLocale::English).monthName(now.month());
        year = QString::number(now.year());
        boss = Commons::admin().name.value_or(QString());
        window = desk.window();
    }
    void cleanupTestCase() { desk.stop(); }

    void aGymsDay()
    {
        // A second admin for the evening.
        {
            MakeSubAdminController c;
            c.name.set("Evening Clerk");
            c.username.set("clerk");
            c.password.set("clerk-pass");
            feedback.showProgressDialog();
            QCOMPARE(syncWait(c.pleaseMakeSubAdmin()), MakeSubAdminController::added);
            clerk = "Evening Clerk";
        }
        // Registrations: one paid in full, one leaving 1200 of its 3000 open.
        const QString ali = registerMember("Ali", "2000", "1000", "0");
        QVERIFY(!ali.isEmpty());
        took(boss, 3000);
        const QString sara = registerMember("Sara", "2000", "1000", "1200");
        QVERIFY(!sara.isEmpty());
        took(boss, 1800);
        const QString omar = registerMember("Omar", "2500", "500", "0");
        QVERIFY(!omar.isEmpty());
        took(boss, 3000);
        const QString leaver = registerMember("Leaver", "2000", "0", "0");
        QVERIFY(!leaver.isEmpty());
        took(boss, 2000);

        // Fees in full, in part, and one with nothing paid yet.
        QVERIFY(takeFee(ali, "March", "2000", "0"));
        took(boss, 2000);
        QVERIFY(takeFee(omar, "March", "2500", "1000"));
        took(boss, 1500);
        QVERIFY(takeFee(leaver, "March", "2000", "2000"));

        // The evening admin receives Omar's due: 1000, whatever the record's total says.
        QVERIFY(desk.signIn("clerk", "clerk-pass"));
        const QJsonObject omarsDue = openDueOf(omar);
        QCOMPARE(omarsDue.value("pending_amount").toString(), "1000");
        QVERIFY(receive(omarsDue));
        QCOMPARE(feedback.snackbars().last().message, "The Amount of 1000 has been Received");
        took(clerk, 1000);
        QVERIFY(takeFee(sara, "March", "2000", "0"));
        took(clerk, 2000);

        // Back to the super-admin: the leaver's due written off, Sara's registration due received
        // then deleted from the received list, the leaver deleted.
        QVERIFY(desk.signIn());
        QVERIFY(remove(openDueOf(leaver)));
        const QJsonObject sarasDue = openDueOf(sara);
        QVERIFY(receive(sarasDue));
        took(boss, 1200);
        QVERIFY(remove(sarasDue));
        {
            AllStudentsController c;
            feedback.showProgressDialog();
            QVERIFY(syncWait(c.deleteStudentPlease(leaver, desk.member(leaver).value("image_url").toString())));
        }

        // Two expenses.
        {
            ExpensesController c;
            QVERIFY(syncWait(c.addExpence("Rent", "25000", feeMonth, year)));
            QVERIFY(syncWait(c.addExpence("Electricity", "4350", feeMonth, year)));
            expenses = 25000 + 4350;
        }

        // Stock, a sale of three pieces at 150 (100 bought), and a sale that is deleted.
        {
            InventoryController stock;
            feedback.showProgressDialog();
            syncWait(stock.addInventoryItem("Protein Shake", "100", "150", "10", today));
            const QJsonArray items = desk.list("getInventory");
            QCOMPARE(items.size(), 1);
            const QString item = items.first().toObject().value("id").toVariant().toString();
            ProductSaleController sale;
            feedback.showProgressDialog();
            QCOMPARE(syncWait(sale.addProductSale(item, "Protein Shake", "100", "150", "450", "3", "150", salesMonth,
                                                  year, today, boss)),
                     "done");
            sales += 450;
            salesProfit += 150;
            feedback.showProgressDialog();
            QCOMPARE(syncWait(sale.addProductSale(item, "Protein Shake", "100", "150", "150", "1", "50", salesMonth,
                                                  year, today, boss)),
                     "done");
            const QList<SaleRecord> sold = syncWait(sale.fetchSaleRecords(feeMonth, year));
            QCOMPARE(sold.size(), 2);
            feedback.showProgressDialog();
            QCOMPARE(syncWait(sale.deleteSale(sold.last().id)), "done");
        }
        QVERIFY(!feedback.isProgressDialogOpen());
        feedback.clear();

        reportsEqualTheCashBook();
    }

    // A second desk presses "Mark as Received" on the same due from a list it had not reloaded:
    // refused, and nothing of the books changes.
    void aDueReceivedTwiceIsCountedOnce()
    {
        const QJsonObject member = desk.list("getAllStudents").first().toObject();
        const QString id = member.value("local_id").toString();
        QVERIFY(takeFee(id, "April", "2000", "700"));
        took(boss, 1300);
        const QJsonObject due = openDueOf(id);
        QVERIFY(receive(due));
        took(boss, 700);
        feedback.clear();
        QVERIFY(!receive(due));
        QCOMPARE(feedback.dialogs().value(0).title, "Error");
        QCOMPARE(feedback.dialogs().value(0).message, "Something went wrong!");
        QVERIFY(!feedback.isProgressDialogOpen());
        feedback.clear();
        reportsEqualTheCashBook();
    }
};

QTEST_MAIN(TestE2eCashBook)
#include "tst_e2e_cash_book.moc"
