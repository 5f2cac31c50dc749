// The fee entry, member fee history, fee schedule and next fee date screens offscreen, against a
// scripted service: the submit checks in order, the pending-dues warning, the slip as printed,
// the history's order and receipt, and the four fee menu tiles.
#include "controllers/AddFeeRecordController.h"
#include "controllers/ResetFeeController.h"
#include "core/Commons.h"
#include "desk/FeeSubScreen.h"
#include "print/PdfProbe.h"
#include "print/SlipPrintService.h"
#include "store/Dbfunctions.h"
#include "store/LocalStore.h"
#include "support/FeedbackRecorder.h"
#include "support/FormTyping.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedScreenTest.h"
#include "support/SyncWait.h"
#include "ui/fees/AddFeeRecord.h"
#include "ui/fees/CheckFeeRecords.h"
#include "ui/fees/FeeHistoryModel.h"
#include "ui/fees/ResetGymFee.h"
#include "ui/fees/UpdateComingFeeDate.h"
#include "ui/widgets/MemberListModel.h"
#include "ui/widgets/MemberSearch.h"
#include "ui/widgets/MonthYearPicker.h"
#include "ui/widgets/NotAvailableView.h"
#include "ui/widgets/SelectBox.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;
using Request = ScriptedHttpServer::Request;
using Kind = FeedbackRecorder::Kind;
using Rows = QList<std::pair<QString, QString>>;

namespace {

// Each test builds one fee screen on the fixture's window and runs it against a local HTTP handler
// that answers by request path. It then checks the requests that handler recorded and the feedback
// calls the screen made. init signs in a type "1" admin named Sara and sets the fee schedule to
// 2000, 3500 and 1000, both in Commons and in the local store. It also starts the screen fixture
// and reinstalls the default handler. Tests that need other replies either change the fields that
// handler reads before opening a screen or replace the handler. Slips are captured by polling for
// the visible print preview and reading the PDF it carries.
QJsonObject member(const QString& id, const QString& name, const QString& package)
{
    // The server id is the local id with a 9 in front, so member("12") gets id "912". Requests
    // later carry student_id=12 and id=12, so the local id is the one the screens send.
    return {{"id", "9" + id},
            {"local_id", id},
            {"name", name},
            {"father_name", "Father " + id},
            {"package", package},
            {"isActive", "1"},
            {"image_url", "uploads/" + id + ".jpg"}};
}

// The package picks the fee: Standard Package gives the standard fee and Special Training Package
// the premium one. Yoga matches neither, which is how startAndPick shows that the previous fee
// stays.
QJsonArray gymMembers()
{
    return {member("12", "Ali Khan", "Standard Package"), member("13", "Bilal", "Special Training Package"),
            member("14", "Zara", "Yoga")};
}

// One pending due of 500 for member 12 on the given date. pendingWarning compares that date with
// the receiving date, and the history receipt shows the amount as Rs. 500.
QJsonObject pending(const QString& date)
{
    return {{"id", "4"}, {"student_id", "12"}, {"pending_amount", "500"}, {"date", date}};
}

// Matches the slip preview by object name, and only while it is visible, so a hidden preview is
// skipped. Null means none is up yet, and the polling timers simply try again on the next tick.
QPrintPreviewDialog* openPreview()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(widget);
        if (dialog && dialog->objectName() == QLatin1String(SlipPrintService::dialogObjectName) && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Drops the query strings, so the order of calls can be compared as plain path lists.
QStringList paths(const QList<Request>& requests)
{
    QStringList list;
    for (const Request& r : requests)
        list << QString::fromLatin1(r.path());
    return list;
}

} // namespace

// One temporary directory holds the local store for the whole run. The default handler reads the
// three reply fields below at request time, so a test can change them before opening a screen, and
// init puts them back.
class TestFeeEntryScreens : public ScriptedScreenTest
{
    Q_OBJECT

    QTemporaryDir dir;
    // What the scripted service answers to the fee and pending requests.
    QByteArray addFeeBody = R"({"message":"Fee Successfully added","fee_id":88})";
    // When empty, the pendings request gets a 404, which must not raise a warning. Otherwise it
    // gets a 200 with the list.
    QJsonArray pendings;
    // Records the history screen receives for any member, in this order; the screen lists them
    // newest first, so in reverse.
    QJsonArray feeRecords;

    // The lambda captures this, so changes to addFeeBody, pendings or feeRecords made after
    // serve() still change the answers. Any unlisted path gets a 500 with an empty object.
    void serve()
    {
        server->setHandler([this](const Request& r) {
            if (r.path() == "/Test/getAllStudents.php")
                return Reply::json(200, fetched(gymMembers()));
            if (r.path() == "/Test/addFee.php")
                return Reply::raw(200, "application/json", addFeeBody);
            if (r.path() == "/Test/getAllPendingofMember.php")
                return pendings.isEmpty() ? Reply::json(404, {{"message", "No pending"}})
                                          : Reply::json(200, fetched(pendings));
            if (r.path() == "/Test/getStudentFeeRecords.php")
                return Reply::json(200, fetched(feeRecords));
            // Answers with the same pending of 500 whatever fee id is asked, so the receipt's
            // pending amount is always Rs. 500.
            if (r.path() == "/Test/getPendingofFeeRecord.php")
                return Reply::json(200, fetched({pending("05 Mar, 2025")}));
            return Reply::json(500, {});
        });
    }

    // Returns null if the member list has not loaded within ten seconds, so callers fail at
    // QVERIFY(screen) and not at a later field lookup.
    AddFeeRecord* feeEntry()
    {
        auto* screen = new AddFeeRecord(window);
        screen->resize(1200, 800);
        screen->show();
        if (!QTest::qWaitFor([screen] { return !screen->isLoading(); }, 10000))
            return nullptr;
        return screen;
    }

    // Picks `name` through the search card, and the month and year.
    void pick(AddFeeRecord* screen, const QString& name, bool withMonth = true)
    {
        // Typing must open the results and choosing row 0 must close them. The typed text must
        // therefore put the wanted member first in the results.
        QTest::keyClicks(screen->memberSearch()->searchField(), name);
        QVERIFY(screen->memberSearch()->resultsVisible());
        screen->memberSearch()->chooseRow(0);
        QVERIFY(!screen->memberSearch()->resultsVisible());
        if (withMonth) {
            // The month text must match the picker's entry exactly. The slip and the checks that
            // the period survives a submit compare against this same spelling.
            screen->monthYearPicker()->setMonth("Febuary");
            screen->monthYearPicker()->setYear("2026");
        }
    }

    // Blocks until the submit has finished, so the requests, dialogs and form state it produced
    // are all there for the checks that follow.
    void submit(AddFeeRecord* screen) { syncWait(screen->submit()); }

private slots:
    void initTestCase()
    {
        // An empty string from open means the store opened.
        QVERIFY2(LocalStore::open(dir.filePath("boxes")).isEmpty(), "store");
        // The subscriber id 7 is the gymId every request carries, and the gym name and owner phone
        // appear on the printed slip.
        Subscriber gym;
        gym.id = "7";
        gym.gym_name = "Iron Gym";
        gym.owner_phone = "03001234567";
        Commons::setSubscriber(gym);
    }
    void cleanupTestCase() { LocalStore::close(); }

    void init()
    {
        Admin admin;
        admin.name = QString("Sara");
        admin.type = QString("1");
        Commons::setAdmin(admin);
        MonthlyFee fee;
        fee.id = "1";
        fee.standard_monthly_fee = "2000";
        fee.premium_monthly_fee = "3500";
        fee.admission_fee = "1000";
        Commons::setMonthlyFee(fee);
        // The same schedule is saved locally, so every test starts from 2000, 3500 and 1000 again.
        // The schedule test later reads the saved premium fee back from here.
        QVERIFY(Dbfunctions::addOrUpdateMonthlyFee(fee).ok);
        startScreens(1280, 900);
        // These reset after startScreens because an earlier test may have changed the reply or
        // filled the lists. serve() then replaces any handler that test installed.
        addFeeBody = R"({"message":"Fee Successfully added","fee_id":88})";
        pendings = {};
        feeRecords = {};
        serve();
    }
    void cleanup() { stopScreens(); }

    void startAndPick()
    {
        AddFeeRecord* screen = feeEntry();
        QVERIFY(screen);
        // Loading makes exactly one request, for the member list. The receiving date and receiver
        // come from today's date and the signed-in admin.
        QCOMPARE(paths(server->requests()), QStringList{"/Test/getAllStudents.php"});
        QCOMPARE(formField(screen, "Receiving Date")->text(), Commons::getCurrentDate());
        QCOMPARE(formField(screen, "Received by")->text(), "Sara");
        QCOMPARE(screen->monthYearPicker()->month(), "Month");
        // Only Remaining is typed into.
        for (const QString& label :
             {"Member ID", "Fee", "Member Name", "Member FatherName", "Receiving Date", "Received by"})
            QVERIFY2(formField(screen, label)->isReadOnly(), qPrintable(label));
        QVERIFY(!formField(screen, "Remaining")->isReadOnly());

        // Choosing Bilal fills the premium fee 3500, sets Remaining to 0 and empties the search
        // field. The photo path is taken from the member's image_url.
        pick(screen, "bil", false);
        QCOMPARE(formField(screen, "Member ID")->text(), "13");
        QCOMPARE(formField(screen, "Member Name")->text(), "Bilal");
        QCOMPARE(formField(screen, "Member FatherName")->text(), "Father 13");
        QCOMPARE(formField(screen, "Fee")->text(), "3500");
        QCOMPARE(formField(screen, "Remaining")->text(), "0");
        QCOMPARE(screen->memberSearch()->searchField()->text(), "");
        QCOMPARE(screen->photoPath(), "uploads/13.jpg");
        // A package that is neither keeps the fee of the member before.
        pick(screen, "zar", false);
        QCOMPARE(formField(screen, "Member ID")->text(), "14");
        QCOMPARE(formField(screen, "Fee")->text(), "3500");
    }

    // The year sheet is opened in a 1024 by 700 window. The row named sheetRow25 is labelled 2050,
    // and the test climbs from it to the sheetRows card to find where the sheet ends.
    void yearSheetFitsASmallWindow()
    {
        window->resize(1024, 700);
        AddFeeRecord* screen = feeEntry();
        QVERIFY(screen);
        screen->monthYearPicker()->yearBox()->click();
        QPushButton* last = window->findChild<QPushButton*>("sheetRow25");
        QVERIFY(last);
        QCOMPARE(last->accessibleName(), "2050");
        QWidget* card = last->parentWidget();
        while (card && card->objectName() != "sheetRows")
            card = card->parentWidget();
        QVERIFY(card);
        QTRY_VERIFY(card->isVisible());
        // The whole sheet stays inside the window; the years scroll instead of being squeezed.
        QVERIFY2(card->mapTo(window, QPoint(0, card->height())).y() <= window->height(),
                 qPrintable(QString::number(card->mapTo(window, QPoint(0, card->height())).y())));
        // 52 pixels is the smallest row height accepted. Clicking the row then sets the year, but
        // not at once, hence the QTRY.
        QVERIFY(last->height() >= 52);
        last->click();
        QTRY_COMPARE(screen->monthYearPicker()->year(), "2050");
    }

    // Rows follow the order in which the screen refuses: empty fields first, then Remaining not
    // being bare digits, then Remaining above the fee. Ali's fee is 2000, so 2000 is sent and 2001
    // is refused. The twenty-digit value is also refused as above the fee, not as not a number.
    void submitChecksInOrder_data()
    {
        QTest::addColumn<QString>("member"); // "" picks nobody
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<QString>("refusal"); // "" when the payment is sent
        const QString empty = "Fields cannot be empty, please fill all fields.";
        const QString number = "Remaining must be number";
        QTest::newRow("remaining 0") << "ali"
                                     << "March"
                                     << "2026"
                                     << "0"
                                     << "";
        QTest::newRow("remaining equal to fee") << "ali"
                                                << "March"
                                                << "2026"
                                                << "2000"
                                                << "";
        QTest::newRow("remaining above fee") << "ali"
                                             << "March"
                                             << "2026"
                                             << "2001"
                                             << "Remaining can not be greater than fee.";
        QTest::newRow("remaining far above fee") << "ali"
                                                 << "March"
                                                 << "2026"
                                                 << "99999999999999999999"
                                                 << "Remaining can not be greater than fee.";
        // An empty Remaining passes the empty-fields check and fails as not a number. So Remaining
        // is not one of the fields that first check looks at.
        QTest::newRow("remaining empty") << "ali"
                                         << "March"
                                         << "2026"
                                         << "" << number;
        // A leading space, a minus sign, a decimal point and a letter are each refused, so only
        // bare digits pass.
        QTest::newRow("leading space") << "ali"
                                       << "March"
                                       << "2026"
                                       << " 5" << number;
        QTest::newRow("minus") << "ali"
                               << "March"
                               << "2026"
                               << "-5" << number;
        QTest::newRow("decimal point") << "ali"
                                       << "March"
                                       << "2026"
                                       << "5.0" << number;
        QTest::newRow("letter") << "ali"
                                << "March"
                                << "2026"
                                << "5a" << number;
        QTest::newRow("no member") << ""
                                   << "March"
                                   << "2026"
                                   << "0" << empty;
        QTest::newRow("no month") << "ali"
                                  << "Month"
                                  << "2026"
                                  << "0" << empty;
        QTest::newRow("no year") << "ali"
                                 << "March"
                                 << "Year"
                                 << "0" << empty;
        // Zara is the first member picked, so her Yoga package leaves Fee empty, and an empty fee
        // fails the empty-fields check.
        QTest::newRow("no fee (other package first)") << "zar"
                                                      << "March"
                                                      << "2026"
                                                      << "0" << empty;
        // The first check wins: an empty form with a bad Remaining says the fields are empty.
        QTest::newRow("empty before number") << ""
                                             << "Month"
                                             << "Year"
                                             << "x" << empty;
    }
    void submitChecksInOrder()
    {
        QFETCH(QString, member);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QString, remaining);
        QFETCH(QString, refusal);
        AddFeeRecord* screen = feeEntry();
        QVERIFY(screen);
        // Only the parts the row names are filled in; "Month" and "Year" leave the picker on its
        // placeholders.
        if (!member.isEmpty())
            pick(screen, member, false);
        if (month != "Month")
            screen->monthYearPicker()->setMonth(month);
        if (year != "Year")
            screen->monthYearPicker()->setYear(year);
        typeInto(screen, "Remaining", remaining);
        // Cleared after loading, so only the calls made by the submit are compared.
        server->clearRequests();
        submit(screen);
        if (refusal.isEmpty()) {
            // A sent payment posts addFee first and then asks for the member's pendings.
            QCOMPARE(paths(server->requests()), (QStringList{"/Test/addFee.php", "/Test/getAllPendingofMember.php"}));
            const auto query = server->requests().first().queryItems();
            // The ninth query item of addFee is remaining, sent exactly as typed.
            QCOMPARE(query.value(8), (std::pair<QString, QString>{"remaining", remaining}));
            QVERIFY(feedback->snackbars().isEmpty());
        } else {
            // A refusal sends nothing, shows exactly one error snackbar and never opens the
            // progress dialog.
            QVERIFY(server->requests().isEmpty());
            QCOMPARE(feedback->snackbars().size(), 1);
            QCOMPARE(feedback->snackbars().first().title, "Error");
            QCOMPARE(feedback->snackbars().first().message, refusal);
            QCOMPARE(feedback->snackbars().first().style, Feedback::SnackbarStyle::Error);
            QVERIFY(feedback->calls(Kind::ProgressShown).isEmpty());
        }
    }

    void successClearsTheMemberOnly()
    {
        AddFeeRecord* screen = feeEntry();
        QVERIFY(screen);
        pick(screen, "ali");
        typeInto(screen, "Remaining", "500");
        submit(screen);
        // Requests are not cleared here, so index 0 is the member list load and index 1 is the
        // addFee call. Its items 7 and 9 carry the photo path and the receiver.
        const auto query = server->requests().value(1).queryItems();
        QCOMPARE(query.value(7), (std::pair<QString, QString>{"image", "uploads/12.jpg"}));
        QCOMPARE(query.value(9), (std::pair<QString, QString>{"takenBy", "Sara"}));
        const auto records = feedback->calls(Kind::RecordDialog);
        QCOMPARE(records.size(), 1);
        // The first row of the receipt is the fee_id the service returned, 88.
        QCOMPARE(records.first().rowPairs().value(0), (std::pair<QString, QString>{"Fee ID", "88"}));
        // Success empties the member fields, the fee and Remaining. Month, year, receiving date
        // and receiver stay for the next entry.
        for (const QString& label : {"Member ID", "Member Name", "Member FatherName", "Fee", "Remaining"})
            QCOMPARE(formField(screen, label)->text(), "");
        QCOMPARE(screen->monthYearPicker()->month(), "Febuary");
        QCOMPARE(screen->monthYearPicker()->year(), "2026");
        QCOMPARE(formField(screen, "Receiving Date")->text(), Commons::getCurrentDate());
        QCOMPARE(formField(screen, "Received by")->text(), "Sara");
        QVERIFY(!feedback->isProgressDialogOpen());
    }

    void alreadyPaidKeepsEveryValue()
    {
        // With this reply the screen shows a dialog instead of the receipt and leaves every field
        // as it was, Remaining 300 included.
        addFeeBody = R"({"message":"Fee Already Paid"})";
        AddFeeRecord* screen = feeEntry();
        QVERIFY(screen);
        pick(screen, "ali");
        typeInto(screen, "Remaining", "300");
        submit(screen);
        QCOMPARE(feedback->dialogs().value(0).title, "Fee Already Paid");
        QCOMPARE(feedback->dialogs().value(0).message, "Fee has been Already Paid");
        QVERIFY(feedback->calls(Kind::RecordDialog).isEmpty());
        QCOMPARE(formField(screen, "Member ID")->text(), "12");
        QCOMPARE(formField(screen, "Member Name")->text(), "Ali Khan");
        QCOMPARE(formField(screen, "Member FatherName")->text(), "Father 12");
        QCOMPARE(formField(screen, "Fee")->text(), "2000");
        QCOMPARE(formField(screen, "Remaining")->text(), "300");
        QCOMPARE(screen->monthYearPicker()->month(), "Febuary");
        QCOMPARE(screen->monthYearPicker()->year(), "2026");
    }

    void pendingWarning_data()
    {
        // A warning appears unless there are no pendings, or the only one has the same date as
        // this payment's receiving date. Two pendings warn even when one of them is dated today.
        QTest::addColumn<QStringList>("dates"); // "today" is this payment's receiving date
        QTest::addColumn<bool>("warned");
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("one, dated today") << QStringList{"today"} << false;
        QTest::newRow("two") << QStringList{"today", "05 Jan, 2025"} << true;
        QTest::newRow("one of another date") << QStringList{"05 Jan, 2025"} << true;
    }
    void pendingWarning()
    {
        QFETCH(QStringList, dates);
        QFETCH(bool, warned);
        for (const QString& date : dates)
            pendings.append(pending(date == "today" ? Commons::getCurrentDate() : date));
        AddFeeRecord* screen = feeEntry();
        QVERIFY(screen);
        pick(screen, "ali");
        submit(screen);
        // The pendings lookup is the last request and carries the local member id and the gym id.
        QCOMPARE(server->lastRequest().target, QByteArray("/Test/getAllPendingofMember.php?student_id=12&gymId=7"));
        const auto dialogs = feedback->dialogs();
        QCOMPARE(dialogs.size(), warned ? 1 : 0);
        if (warned) {
            QCOMPARE(dialogs.first().title, "This Member has Pendings");
            QCOMPARE(dialogs.first().message, "This member has to pay some pending dues");
            // After the payment's own outcome.
            qsizetype receipt = -1, warning = -1;
            // Keeps the index of the last receipt and the last plain dialog across all recorded
            // feedback calls, so their order can be compared.
            for (qsizetype i = 0; i < feedback->calls().size(); ++i) {
                if (feedback->calls()[i].kind == Kind::RecordDialog)
                    receipt = i;
                if (feedback->calls()[i].kind == Kind::Dialog)
                    warning = i;
            }
            QVERIFY(receipt >= 0 && warning > receipt);
        }
    }

    void printedSlipCarriesTheNineValues()
    {
        // The type 0 admin named Sara is the one signed in when the screen opens.
        Admin clerk;
        clerk.name = QString("Sara");
        clerk.type = QString("0");
        Commons::setAdmin(clerk);
        AddFeeRecord* screen = feeEntry();
        QVERIFY(screen);
        pick(screen, "ali");
        typeInto(screen, "Remaining", "700");
        // The admin changes meanwhile: the slip names the one the screen opened with.
        Admin other;
        other.name = QString("Nadia");
        Commons::setAdmin(other);

        // With print pressed, the submit goes on to open the slip preview, which the timer below
        // catches.
        feedback->setPressPrint(true);
        QByteArray pdf;
        // Polls every 20 ms while the submit is still running. When the preview is up, the poll
        // copies the PDF stored on it as a property and then rejects the preview to close it.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&pdf] {
            if (QPointer<QPrintPreviewDialog> preview = openPreview()) {
                pdf = preview->property(SlipPrintService::pdfProperty).toByteArray();
                preview->reject();
            }
        });
        poll.start(20);
        submit(screen);
        QTRY_VERIFY(!pdf.isEmpty());
        poll.stop();
        const QStringList lines = PdfProbe::textLines(pdf);
        // Remaining 700 prints as Pending 700, and the Standard package's fee prints as Rs. 2000.
        // The contact line is the subscriber's owner phone.
        const QStringList expected{"Iron Gym",
                                   "Fee Slip",
                                   "Member ID 12",
                                   "Member Name Ali Khan",
                                   "Father Name Father 12",
                                   "Month Febuary 2026",
                                   "Fee Amount Rs. 2000",
                                   "Pending 700",
                                   "Date " + Commons::getCurrentDate(),
                                   "Receive By Sara",
                                   "Contact: 03001234567"};
        // Each line must be found after the one before, so this checks order as well as presence.
        // A missing line gives -1, which is never above the previous position, so the check fails.
        qsizetype at = -1;
        for (const QString& line : expected) {
            const qsizetype found = lines.indexOf(line);
            QVERIFY2(found > at, qPrintable(line + " in " + lines.join('|')));
            at = found;
        }
    }

    void historyNewestFirstAndReceipt()
    {
        // Two records for Ali, sent oldest first. The first has an empty month, which the screen
        // treats as the admission fee.
        feeRecords = {QJsonObject{{"id", "1"},
                                  {"student_id", "12"},
                                  {"name", "Ali Khan"},
                                  {"father_name", "Father 12"},
                                  {"amount", "1000"},
                                  {"month", ""},
                                  {"year", "2025"},
                                  {"recieve_date", "01 Jan, 2025"},
                                  {"takenBy", "Owner"}},
                      QJsonObject{{"id", "2"},
                                  {"student_id", "12"},
                                  {"name", "Ali Khan"},
                                  {"father_name", "Father 12"},
                                  {"amount", "2000"},
                                  {"month", "March"},
                                  {"year", "2025"},
                                  {"recieve_date", "05 Mar, 2025"},
                                  {"takenBy", "Owner"}}};
        CheckFeeRecords screen(window);
        screen.resize(1200, 800);
        screen.show();
        QTRY_VERIFY(!screen.isMembersLoading());
        // Before anything is typed the records area shows the prompt page; typing switches it to
        // results.
        QCOMPARE(screen.recordsPage(), "prompt");
        QTest::keyClicks(screen.memberSearch()->searchField(), "ALI");
        QCOMPARE(screen.recordsPage(), "results");
        // Loads the chosen member's records by local id and gym id.
        syncWait(screen.chooseMember(screen.memberSearch()->model()->memberAt(0)));
        QCOMPARE(server->lastRequest().target, QByteArray("/Test/getStudentFeeRecords.php?id=12&gymId=7"));
        QCOMPARE(screen.recordsPage(), "records");
        QCOMPARE(screen.recordCount(), 2);
        QCOMPARE(screen.findChild<QLabel*>("memberHeaderId")->text(), "ID: 12");
        QCOMPARE(screen.findChild<QLabel*>("memberHeaderName")->text(), "Ali Khan");
        QVERIFY(screen.findChild<QWidget*>("memberHeader")->isVisible());
        // The last record the service sent comes first; a record without a month is the admission fee.
        QCOMPARE(FeeHistoryModel::periodText(screen.model()->recordAt(0)), "March");
        QCOMPARE(FeeHistoryModel::periodText(screen.model()->recordAt(1)), "Admission Fee");
        // A list row's text starts with the period, then the amount received.
        QVERIFY(screen.model()->index(1).data().toString().startsWith("Admission Fee, Amount Recieved: Rs 1000"));

        // The receipt of the admission fee: a space and the year; received by the admin signed in now.
        Admin nameless;
        // This admin has no name. The printed slip then reads N/A, while the receipt dialog's
        // Admin row shows the record's takenBy.
        nameless.type = QString("1");
        Commons::setAdmin(nameless);
        feedback->setPressPrint(true);
        QByteArray pdf;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&pdf] {
            if (QPointer<QPrintPreviewDialog> preview = openPreview()) {
                pdf = preview->property(SlipPrintService::pdfProperty).toByteArray();
                preview->reject();
            }
        });
        poll.start(20);
        // Viewing row 1, the admission record, looks up its pending by fee id 1.
        syncWait(screen.viewSlip(1));
        QTRY_VERIFY(!pdf.isEmpty());
        QVERIFY(paths(server->requests()).contains("/Test/getPendingofFeeRecord.php"));
        for (const Request& r : server->requests())
            if (r.path() == "/Test/getPendingofFeeRecord.php")
                QCOMPARE(r.target, QByteArray("/Test/getPendingofFeeRecord.php?feeId=1&gymId=7"));
        const auto records = feedback->calls(Kind::RecordDialog);
        QCOMPARE(records.size(), 1);
        // The Month row joins the empty month and the year with a space, giving " 2025". The
        // pending amount comes from the receipt lookup's 500.
        QCOMPARE(records.first().rowPairs(),
                 (Rows{{"Fee ID", "1"},
                       {"Member ID", "12"},
                       {"Member Name", "Ali Khan"},
                       {"Father Name", "Father 12"},
                       {"Month", " 2025"},
                       {"Amount", "Rs. 1000"},
                       {"Pending Amount", "Rs. 500"},
                       {"Date", "01 Jan, 2025"},
                       {"Admin", "Owner"}}));
        const QStringList lines = PdfProbe::textLines(pdf);
        QVERIFY2(lines.contains("Pending 500"), qPrintable(lines.join('|')));
        QVERIFY2(lines.contains("Receive By N/A"), qPrintable(lines.join('|')));

        // Typing again clears the member and the records.
        QTest::keyClicks(screen.memberSearch()->searchField(), "b");
        QVERIFY(!screen.findChild<QWidget*>("memberHeader")->isVisible());
        // The header is hidden and the list emptied as soon as a key is typed.
        QCOMPARE(screen.model()->rowCount(), 0);
        screen.memberSearch()->searchField()->clear();
        QCOMPARE(screen.recordsPage(), "records"); // the count stays until the next member
    }

    void historyWithoutRecordsAndMenuForSuperAdminOnly()
    {
        Admin clerk;
        clerk.name = QString("Sara");
        clerk.type = QString("0");
        Commons::setAdmin(clerk);
        CheckFeeRecords screen(window);
        screen.show();
        QTRY_VERIFY(!screen.isMembersLoading());
        // Zara, at position 2 in the unfiltered list, has no records. The count is 0 and the page
        // falls back to the prompt, yet her header stays shown.
        syncWait(screen.chooseMember(screen.memberSearch()->model()->memberAt(2)));
        QCOMPARE(screen.recordCount(), 0);
        QCOMPARE(screen.recordsPage(), "prompt");
        QVERIFY(screen.findChild<QWidget*>("memberHeader")->isVisible());

        // A record with only an id, period and amount is enough to select a row.
        feeRecords = {QJsonObject{{"id", "2"}, {"month", "March"}, {"year", "2025"}, {"amount", "2000"}}};
        syncWait(screen.chooseMember(screen.memberSearch()->model()->memberAt(0)));
        QListView* view = screen.recordsView();
        view->setFocus();
        view->setCurrentIndex(screen.model()->index(0));
        // Pressing Return on a selected record opens no record menu for this type 0 admin.
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(!screen.findChild<QMenu*>("feeRecordMenu"));
    }

    // Only bare digits are sent. A comma, a decimal point, a leading space or an empty value is
    // refused before any request.
    void feeScheduleChecksThenNewFeesEverywhere_data()
    {
        QTest::addColumn<QString>("standard");
        QTest::addColumn<bool>("sent");
        QTest::newRow("0") << "0" << true;
        QTest::newRow("thousands comma") << "1,000" << false;
        QTest::newRow("decimal") << "1.5" << false;
        QTest::newRow("leading space") << " 10" << false;
        QTest::newRow("empty") << "" << false;
    }
    void feeScheduleChecksThenNewFeesEverywhere()
    {
        QFETCH(QString, standard);
        QFETCH(bool, sent);
        // Every other path gets the member list, which the fee entry opened later needs.
        server->setHandler([](const Request& r) {
            if (r.path() == "/Test/updateGymFee.php")
                return Reply::json(200, {{"message", "Fee Successfully updated"}});
            return Reply::json(200, fetched(gymMembers()));
        });
        auto* schedule = new ResetGymFee(window);
        schedule->show();
        // The form opens filled from the current schedule.
        QCOMPARE(formField(schedule, "Standard Monthly Fee")->text(), "2000");
        QCOMPARE(formField(schedule, "Admission Fee")->text(), "1000");
        typeInto(schedule, "Standard Monthly Fee", standard);
        typeInto(schedule, "Premium Monthly Fee", "4200");
        syncWait(schedule->update());
        if (!sent) {
            QVERIFY(server->requests().isEmpty());
            QCOMPARE(feedback->dialogs().value(0).title, "Put Numbers Only");
            QCOMPARE(feedback->dialogs().value(0).message, "Please write number values only!");
            // A refusal leaves the in-memory standard fee at 2000.
            QCOMPARE(*Commons::monthlyFee().standard_monthly_fee, "2000");
            return;
        }
        // After the update, the premium fee saved in the local store reads 4200.
        delete schedule;
        QCOMPARE(Dbfunctions::getAllMonthlyFee().value(0).premium_monthly_fee, std::optional<QString>("4200"));
        // A fee entry opened afterwards proposes the new fees.
        server->clearRequests();
        AddFeeRecord* screen = feeEntry();
        QVERIFY(screen);
        pick(screen, "bil", false);
        // Bilal's Special Training package now gives the new premium fee 4200, and Ali's Standard
        // gives the new standard fee 0. So a fee entry opened later uses the updated schedule.
        QCOMPARE(formField(screen, "Fee")->text(), "4200");
        pick(screen, "ali", false);
        QCOMPARE(formField(screen, "Fee")->text(), "0");
    }

    void nextFeeDateChecks_data()
    {
        QTest::addColumn<QString>("memberId");
        QTest::addColumn<bool>("withDate");
        QTest::addColumn<QString>("refusal");
        // The member id is checked before the date, and an empty id counts as not numeric. The
        // refusal text is the snackbar's title; its message is empty.
        QTest::newRow("letters, date picked") << "abc" << true << "Please write numeric ID";
        QTest::newRow("empty, date picked") << "" << true << "Please write numeric ID";
        QTest::newRow("numeric, no date") << "12" << false << "Please Pick Date";
        QTest::newRow("sent") << "12" << true << "";
    }
    void nextFeeDateChecks()
    {
        QFETCH(QString, memberId);
        QFETCH(bool, withDate);
        QFETCH(QString, refusal);
        // Every request answers 404, so the sent row gets the Member not found dialog.
        server->setHandler([](const Request&) { return Reply::json(404, {{"message", "No student"}}); });
        UpdateComingFeeDate form(window);
        form.show();
        typeInto(&form, "Member ID", memberId);
        if (withDate)
            form.setPickedDate(QDate(2026, 2, 7));
        syncWait(form.update());
        if (!refusal.isEmpty()) {
            QVERIFY(server->requests().isEmpty());
            QCOMPARE(feedback->snackbars().size(), 1);
            QCOMPARE(feedback->snackbars().first().title, refusal);
            QCOMPARE(feedback->snackbars().first().message, "");
            QCOMPARE(feedback->snackbars().first().style, Feedback::SnackbarStyle::Error);
            return;
        }
        // The date is sent as "07 Feb, 2026", percent-encoded, after the gym id and the member id.
        QCOMPARE(server->lastRequest().target,
                 QByteArray("/Test/updateUpComingFeeDate.php?gymId=7&id=12&date=07%20Feb%2C%202026"));
        QCOMPARE(feedback->dialogs().value(0).title, "Member not found");
        // The form keeps its values.
        QCOMPARE(formField(&form, "Member ID")->text(), "12");
        QCOMPARE(form.pickedDate(), "07 Feb, 2026");
    }

    void nextFeeDateSuccessClearsTheForm()
    {
        // A success message empties the member id, the picked date and the date box.
        server->setHandler([](const Request&) { return Reply::json(200, {{"message", "Data Updated successfully"}}); });
        UpdateComingFeeDate form(window);
        form.show();
        typeInto(&form, "Member ID", "12");
        form.setPickedDate(QDate(2026, 2, 7));
        // The picked date shows at once in the date box, in the same text that is sent.
        QCOMPARE(form.dateBox()->text(), "07 Feb, 2026");
        syncWait(form.update());
        QCOMPARE(feedback->dialogs().value(0).title, "Updated");
        QCOMPARE(formField(&form, "Member ID")->text(), "");
        QCOMPARE(form.pickedDate(), "");
        QCOMPARE(form.dateBox()->text(), "");
    }

    void fourMenuTilesOpenTheirScreens_data()
    {
        // Menu keys 1, 2, 9 and 10 must each open a screen with the expected object name and set
        // the matching heading.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("heading");
        QTest::newRow("1") << "1"
                           << "AddFeeRecord"
                           << "Add Fee Record";
        QTest::newRow("2") << "2"
                           << "CheckFeeRecords"
                           << "Fee Records";
        QTest::newRow("9") << "9"
                           << "UpdateComingFeeDate"
                           << "Update Next Fee Date";
        QTest::newRow("10") << "10"
                            << "ResetGymFee"
                            << "Update Fee";
    }
    void fourMenuTilesOpenTheirScreens()
    {
        QFETCH(QString, key);
        QFETCH(QString, screen);
        QFETCH(QString, heading);
        QPointer<QWidget> shown;
        // The menu hands the opened screen to this callback instead of showing it. The QPointer
        // lets the test reach and delete that screen.
        FeeSubScreen menu([&shown](QWidget* view) { shown = view; }, window);
        menu.show();
        QVERIFY(menu.tile(key));
        menu.tile(key)->click();
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), screen);
        QCOMPARE(Commons::headingText().value(), heading);
        // Deleted here so the opened screen does not outlive this data row.
        delete shown;
    }
};

// Creates the QApplication and runs every private slot as a test, once for each data row.
QTEST_MAIN(TestFeeEntryScreens)
#include "tst_fee_entry_screens.moc"
