// The members page offscreen: registration form (fees, checks in order, partial clearing, the
// admission receipt), the member list (order, search, count, details with QR code, delete) and
// the edit form (status switch, package, digits, no file part without a new photo).
#include "controllers/AddNewStudentController.h"
#include "controllers/MemberMultipart.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "service/ServiceClient.h"
#include "store/Dbfunctions.h"
#include "store/LocalStore.h"
#include "support/FeedbackRecorder.h"
#include "support/FormTyping.h"
#include "support/MainWindowDriver.h"
#include "support/QrDecode.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedScreenTest.h"
#include "support/SyncWait.h"
#include "ui/members/AddNewMember.h"
#include "ui/members/AddNewStudent.h"
#include "ui/members/ImageFilePicker.h"
#include "ui/members/MemberOverview.h"
#include "ui/members/ShowMembers.h"
#include "ui/members/UpdateMember.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/widgets/MemberListModel.h"
#include "ui/widgets/PhotoViewer.h"
#include "ui/widgets/QrCodeView.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;

namespace {

// Builds one member record as the list service returns it. The server id is "9" plus the local id,
// so local "12" gets id "912" and the tests can tell the two apart. The fees add up: 2000 monthly
// plus 1000 admission gives a total of 3000. `active` defaults to "1".
QJsonObject member(const QString& id, const QString& name, const QString& active = "1")
{
    return {{"id", "9" + id},
            {"local_id", id},
            {"name", name},
            {"father_name", "Father " + id},
            {"package", "Standard Package"},
            {"purpose", "Weight Loss"},
            {"isActive", active},
            {"phone", "0300"},
            {"age", "25"},
            {"weight", "70"},
            {"chest_size", "40"},
            {"belly_size", "32"},
            {"waist_size", "30"},
            {"arm_size", "14"},
            {"fee", "2000"},
            {"admission_fee", "1000"},
            {"total", "3000"},
            {"cnic", "1-2"},
            {"joining_date", "05 Mar, 2025"},
            {"password", "123456"},
            {"image_url", ""}};
}

} // namespace

// The window, server and feedback used below come from ScriptedScreenTest. init and cleanup start
// and stop them around each test function, while the store and the session last for the whole run.
class TestMemberScreens : public ScriptedScreenTest
{
    Q_OBJECT

    QTemporaryDir dir;
    // Path of the 64×64 PNG written in initTestCase; the picker override hands it to forms as the
    // chosen photo.
    QString photo;

    // Writes the schedule (standard 2000, premium 3500, admission 1000) and the fixed-fee switch,
    // "0" or "1". A failed QVERIFY here returns only from this helper, but it still marks the
    // calling test failed.
    void storeFees(const QString& keepFixed)
    {
        MonthlyFee fee;
        fee.id = "1";
        fee.standard_monthly_fee = "2000";
        fee.premium_monthly_fee = "3500";
        fee.admission_fee = "1000";
        QVERIFY(Dbfunctions::addOrUpdateMonthlyFee(fee).ok);
        Settings settings;
        settings.keepFixedFee = keepFixed;
        QVERIFY(Dbfunctions::saveSettings(settings).ok);
    }

    // Returns a form with every required field typed, package 0 and purpose 1 chosen, and the
    // photo picked. Later checks show these are the standard package and the body-building
    // purpose. The caller deletes the form.
    AddNewMember* filledForm()
    {
        auto* form = new AddNewMember(window);
        form->resize(1200, 900);
        typeInto(form, "Member Name", "Ali Khan");
        typeInto(form, "Member FatherName", "Aslam");
        typeInto(form, "Phone Number", "0300 1234567");
        typeInto(form, "Member Age", "25");
        typeInto(form, "CNIC No", "35202-1");
        typeInto(form, "Weight in kgs", "70");
        form->choosePackage(0);
        form->choosePurpose(1);
        // The override stands in for the file dialog for this one pick and is cleared at once.
        // Later tests, such as choosePhotoDoesNotBlock, then meet the real dialog.
        ImageFilePicker::setOverride([this] { return std::optional<QString>(photo); });
        form->pickImage();
        ImageFilePicker::setOverride({});
        return form;
    }

    // Answers the registration and the two receipt reads like the service does.
    void serveRegistration(bool withFeeRecord)
    {
        // Registration answers id 57. The fee-record read answers either a 404 or one record with
        // id 31, which the pending read is then keyed by. Any other path gets a 500.
        server->setHandler([withFeeRecord](const ScriptedHttpServer::Request& r) {
            if (r.path() == "/Test/addStudent.php")
                return Reply::json(200, {{"id", 57}});
            if (r.path() == "/Test/getStudentFeeRecords.php") {
                // With a 404 here no receipt is shown, only the success snackbar.
                if (!withFeeRecord)
                    return Reply::json(404, {{"message", "No record"}});
                return Reply::json(200,
                                   fetched({QJsonObject{{"id", "31"},
                                                        {"student_id", "57"},
                                                        {"name", "Ali Khan"},
                                                        {"father_name", "Aslam"},
                                                        {"amount", "3000"},
                                                        {"month", "March"},
                                                        {"year", "2025"},
                                                        {"recieve_date", "05 Mar, 2025"}}}));
            }
            if (r.path() == "/Test/getPendingofFeeRecord.php")
                return Reply::json(200, fetched({QJsonObject{{"id", "4"}, {"pending_amount", "500"}}}));
            return Reply::json(500, {});
        });
    }

    // The edit dialog the list opened for `row`, open and on top.
    OverlayDialog* openEditDialog(ShowMembers* list, int row)
    {
        list->showUpdateStudentDialog(list->model()->memberAt(row));
        // Dialogs closed earlier can still be children of the window under the same name, so the
        // one that is open is kept. The result is nullptr when none is open.
        OverlayDialog* open = nullptr;
        for (auto* d : window->findChildren<OverlayDialog*>("updateMemberDialog"))
            if (d->isOpen())
                open = d;
        return open;
    }

    // Finds a row by local id, because the list shows the newest first and a reload can reorder
    // it. Returns -1 when the member is absent.
    static int rowOf(ShowMembers* list, const QString& localId)
    {
        for (int r = 0; r < list->model()->rowCount(); ++r)
            if (list->model()->memberAt(r).local_id == localId)
                return r;
        return -1;
    }

    ShowMembers* loadedList(const QJsonArray& members)
    {
        // Exactly one reply is queued for the list's first load, which starts when the list is
        // built or shown.
        server->enqueue(Reply::json(200, fetched(members)));
        auto* list = new ShowMembers(window);
        list->resize(1200, 800);
        list->show();
        // Waits up to 5 s for the load to end. On timeout it returns nullptr, which each caller
        // checks with QVERIFY.
        if (!QTest::qWaitFor([list] { return !list->isLoading(); }, 5000))
            return nullptr;
        return list;
    }

private slots:
    // Runs once. The store under "boxes" serves every test. Gym id "7" shows up as gymId=7 in
    // request targets and in the QR text, and the admin's name fills the receipt's "Admin" row.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY2(LocalStore::open(dir.filePath("boxes")).isEmpty(), "store");
        Subscriber gym;
        gym.id = "7";
        gym.gym_name = "Iron Gym";
        Commons::setSubscriber(gym);
        Admin admin;
        admin.name = QString("Sara");
        Commons::setAdmin(admin);
        photo = dir.filePath("ali.png");
        // A real image file, so the picked photo path points at something readable.
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(photo));
    }
    void cleanupTestCase() { LocalStore::close(); }

    // Each test gets fresh screens at 1280×900 and a schedule with the fixed fee off.
    void init()
    {
        startScreens(1280, 900);
        storeFees("0");
    }
    void cleanup() { stopScreens(); }

    // The form fills itself from the schedule: 2000 monthly plus 1000 admission gives a total of
    // 3000. Measurements and the pending fee start at "0", and the date starts at today. With the
    // fixed fee off, the monthly field can be edited, while the total is always computed.
    void formStartsFromTheFeeSchedule()
    {
        AddNewMember form(window);
        QCOMPARE(form.controller()->monthlyFee.value(), "2000");
        QCOMPARE(form.controller()->admissionFee.value(), "1000");
        QCOMPARE(form.controller()->total.value(), "3000");
        QCOMPARE(form.controller()->chest.value(), "0");
        QCOMPARE(form.controller()->pendingFee.value(), "0");
        QCOMPARE(form.controller()->admissionDate.value(), Commons::getCurrentDate());
        QCOMPARE(form.selectedPackage(), "Select Training Package");
        QCOMPARE(form.selectedPurpose(), "Select Training Purpose");
        QVERIFY(!formField(&form, "Monthly Fee")->isReadOnly());
        QVERIFY(formField(&form, "Total Fee")->isReadOnly());

        // The package sheet itself: its second row is the special package at the premium fee.
        form.show();
        // The sheet's rows are named sheetRow plus their index.
        form.findChild<QAbstractButton*>("packageBox")->click();
        auto* row = window->findChild<QPushButton*>("sheetRow1");
        QVERIFY(row);
        QCOMPARE(row->accessibleName(), "Special Training Package Rs 3500");
        row->click();
        QTRY_COMPARE(form.selectedPackage(), "Special Training Package");
        QCOMPARE(form.controller()->monthlyFee.value(), "3500");
        // 3500 monthly plus the unchanged 1000 admission gives 4500.
        QCOMPARE(form.controller()->total.value(), "4500");
        QCOMPARE(formField(&form, "Total Fee")->text(), "4500");

        // A non-numeric admission fee counts for nothing, so the total falls back to the 3500
        // monthly fee alone.
        typeInto(&form, "Admission Fee", "abc");
        QCOMPARE(form.controller()->total.value(), "3500");
    }

    // With keepFixedFee "1" the monthly field is read-only, yet a package choice still sets it:
    // index 1 gives 3500 and index 0 gives 2000.
    void fixedFeeStillFollowsThePackage()
    {
        storeFees("1");
        AddNewMember form(window);
        QVERIFY(form.isFixedFee());
        QVERIFY(formField(&form, "Monthly Fee")->isReadOnly());
        form.choosePackage(1);
        QCOMPARE(formField(&form, "Monthly Fee")->text(), "3500");
        form.choosePackage(0);
        QCOMPARE(form.controller()->monthlyFee.value(), "2000");
    }

    // The store is reopened in an empty directory, so there is no schedule. The form then leaves
    // fees and measurements empty (chest "" rather than "0") and shows a dialog.
    void missingScheduleLeavesFeesEmpty()
    {
        LocalStore::close();
        QTemporaryDir empty;
        QVERIFY(LocalStore::open(empty.path()).isEmpty());
        AddNewMember form(window);
        QCOMPARE(form.controller()->monthlyFee.value(), "");
        QCOMPARE(form.controller()->chest.value(), "");
        QCOMPARE(feedback->dialogs().value(0).title, "Fee schedule missing");
        // The store is closed before `empty` leaves scope and deletes its directory. The shared
        // store is then reopened so later tests find the schedule again.
        LocalStore::close();
        QVERIFY(LocalStore::open(dir.filePath("boxes")).isEmpty());
    }

    // Rows follow the order the checks run in. "Fill All Data" (empty or unchosen fields) comes
    // before "Error" (bad numbers): with an empty name and age 2.5, the empty-field error wins.
    // Ages are not trimmed, so "25 " is refused. An empty pending fee fails the numeric check,
    // while "0" passes.
    void saveChecksInOrder_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("title"); // "" = sent
        QTest::newRow("no photo") << "nophoto"
                                  << "Error, Fill All Data";
        QTest::newRow("package not chosen") << "nopackage"
                                            << "Error, Fill All Data";
        QTest::newRow("purpose not chosen") << "nopurpose"
                                            << "Error, Fill All Data";
        QTest::newRow("empty name before bad age") << "noname+age:2.5"
                                                   << "Error, Fill All Data";
        QTest::newRow("age with a trailing space") << "age:25 "
                                                   << "Error";
        QTest::newRow("age 2.5") << "age:2.5"
                                 << "Error";
        QTest::newRow("age -3") << "age:-3"
                                << "Error";
        QTest::newRow("empty pending fee") << "pending:"
                                           << "Error";
        QTest::newRow("pending fee 0 passes") << "pending:0"
                                              << "";
    }
    void saveChecksInOrder()
    {
        QFETCH(QString, change);
        QFETCH(QString, title);
        // Queued in case the save goes through: registration id 58, then a 404 for the fee
        // records, so no receipt follows.
        server->enqueue(Reply::json(200, {{"id", "58"}}));
        server->enqueue(Reply::json(404, {{"message", "none"}}));
        AddNewMember* form = filledForm();
        // The "no photo" row uses a form with only a name typed and no photo picked.
        if (change == "nophoto") {
            delete form;
            form = new AddNewMember(window);
            typeInto(form, "Member Name", "A");
        }
        if (change == "nopackage" || change == "nopurpose") {
            delete form;
            form = filledForm();
            // A fresh form has neither chosen; choose only the other one.
            delete form;
            // Every text field gets a short valid value and the photo is picked. The only thing
            // missing is then the package or the purpose, whichever the row leaves unchosen.
            form = new AddNewMember(window);
            for (auto [label, text] : QList<std::pair<QString, QString>>{{"Member Name", "A"},
                                                                         {"Member FatherName", "B"},
                                                                         {"Phone Number", "1"},
                                                                         {"Member Age", "2"},
                                                                         {"CNIC No", "3"},
                                                                         {"Weight in kgs", "4"}})
                typeInto(form, label, text);
            ImageFilePicker::setOverride([this] { return std::optional<QString>(photo); });
            form->pickImage();
            ImageFilePicker::setOverride({});
            if (change == "nopackage")
                form->choosePurpose(0);
            else
                form->choosePackage(0);
        }
        // Parts joined by '+' are applied in order. "noname" empties the name, "age:X" types X
        // into the age, and "pending:X" types X into the pending fee. For example,
        // "noname+age:2.5" gives an empty name and age "2.5", and "pending:" types nothing.
        for (const QString& part : change.split('+')) {
            if (part == "noname")
                typeInto(form, "Member Name", "");
            else if (part.startsWith("age:"))
                typeInto(form, "Member Age", part.mid(4));
            else if (part.startsWith("pending:"))
                typeInto(form, "Pending Fee", part.mid(8));
        }
        // syncWait drives the save coroutine to its end before the checks.
        syncWait(form->save());
        // An empty title means the save went through: the first request is the registration and no
        // dialog appears.
        if (title.isEmpty()) {
            QCOMPARE(server->requests().value(0).path(), QByteArray("/Test/addStudent.php"));
            QVERIFY(feedback->dialogs().isEmpty());
        } else {
            // A refused save sends nothing and shows exactly one dialog. Its message depends on
            // which check refused.
            QVERIFY(server->requests().isEmpty());
            QCOMPARE(feedback->dialogs().size(), 1);
            QCOMPARE(feedback->dialogs().first().title, title);
            QCOMPARE(feedback->dialogs().first().message,
                     title == "Error" ? "Please Input correct numeric data"
                                      : "Field cannot be empty, please fill all fields");
        }
        delete form;
    }

    void pickedDateIsShownAndSent_data()
    {
        QTest::addColumn<bool>("pick");
        QTest::newRow("picked 5 March 2025") << true;
        QTest::newRow("not picked: today") << false;
    }
    // With a pick, the field shows "05 Mar, 2025" and that is sent. Without one, the field stays
    // empty but today's date from Commons is still sent as joinDate.
    void pickedDateIsShownAndSent()
    {
        QFETCH(bool, pick);
        serveRegistration(false);
        AddNewMember* form = filledForm();
        if (pick)
            form->setPickedDate(QDate(2025, 3, 5));
        QCOMPARE(form->shownAdmissionDate(), pick ? "05 Mar, 2025" : "");
        syncWait(form->save());
        const auto request = server->requests().value(0);
        // The registration body is multipart; its parts are split by the boundary given in the
        // Content-Type header.
        const auto parts = splitMultipart(request.header("Content-Type"), request.body);
        QByteArray joinDate;
        for (const auto& p : parts)
            if (p.name == "joinDate")
                joinDate = p.body;
        QCOMPARE(QString(joinDate), pick ? QString("05 Mar, 2025") : Commons::getCurrentDate());
        delete form;
    }

    // Arm size 15 and pending fee 500 are typed so the reset can be seen afterwards.
    void successClearsPartlyAndShowsTheReceipt()
    {
        serveRegistration(true);
        AddNewMember* form = filledForm();
        typeInto(form, "Arm Size", "15");
        typeInto(form, "Pending Fee", "500");
        syncWait(form->save());

        QCOMPARE(AddNewStudentController::newMemberId(), "57");
        // The fee-record read is keyed by the new member id 57 and gym 7, and the pending read by
        // fee record 31.
        QCOMPARE(server->requests().value(1).target, QByteArray("/Test/getStudentFeeRecords.php?id=57&gymId=7"));
        QCOMPARE(server->requests().value(2).target, QByteArray("/Test/getPendingofFeeRecord.php?feeId=31&gymId=7"));
        const auto dialogs = feedback->calls(FeedbackRecorder::Kind::RecordDialog);
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first().title, "Admission Fee Submitted");
        // Month joins the record's month and year. Pending Amount, 500, comes from the second
        // read, and Admin is the admin set in initTestCase.
        QCOMPARE(dialogs.first().rowPairs(),
                 (QList<std::pair<QString, QString>>{{"Fee ID", "31"},
                                                     {"Member ID", "57"},
                                                     {"Member Name", "Ali Khan"},
                                                     {"Father Name", "Aslam"},
                                                     {"Month", "March 2025"},
                                                     {"Amount", "3000"},
                                                     {"Pending Amount", "500"},
                                                     {"Date", "05 Mar, 2025"},
                                                     {"Admin", "Sara"}}));

        // The particulars are cleared; package, purpose and fees stay for the next member.
        QCOMPARE(formField(form, "Member Name")->text(), "");
        QCOMPARE(formField(form, "CNIC No")->text(), "");
        // Measurements and the pending fee go back to "0" rather than to empty, matching a fresh
        // form.
        QCOMPARE(formField(form, "Arm Size")->text(), "0");
        QCOMPARE(formField(form, "Pending Fee")->text(), "0");
        QVERIFY(!form->chosenPhoto());
        QCOMPARE(form->selectedPackage(), "Standard Package");
        QCOMPARE(form->selectedPurpose(), "Body Building");
        QCOMPARE(formField(form, "Monthly Fee")->text(), "2000");
        QCOMPARE(formField(form, "Total Fee")->text(), "3000");
        delete form;
    }

    void noFeeRecordNoReceipt()
    {
        serveRegistration(false);
        AddNewMember* form = filledForm();
        syncWait(form->save());
        QCOMPARE(feedback->snackbars().value(0).title, "New Member has added Successfully");
        QVERIFY(feedback->calls(FeedbackRecorder::Kind::RecordDialog).isEmpty());
        delete form;
    }

    // The registration succeeded: a failed receipt read is logged, never shown as an "Error"
    // after the green success (the operator would register the member again).
    void receiptReadFailuresStayQuiet_data()
    {
        QTest::addColumn<QString>("failing"); // the path that fails
        QTest::addColumn<int>("status");      // 0: a body that is not JSON
        QTest::newRow("fee records unreadable") << "/Test/getStudentFeeRecords.php" << 0;
        QTest::newRow("fee records refused") << "/Test/getStudentFeeRecords.php" << 500;
        QTest::newRow("pending dues unreadable") << "/Test/getPendingofFeeRecord.php" << 0;
        QTest::newRow("pending dues refused") << "/Test/getPendingofFeeRecord.php" << 503;
    }
    // The failing path is matched first, so it overrides that path's normal answer. Status 0 sends
    // an HTML page under a 200; any other status sends a JSON error. The registration itself
    // always succeeds.
    void receiptReadFailuresStayQuiet()
    {
        QFETCH(QString, failing);
        QFETCH(int, status);
        server->setHandler([failing, status](const ScriptedHttpServer::Request& r) {
            if (r.path() == failing.toUtf8())
                return status == 0 ? Reply::raw(200, "text/html", "<html>proxy error</html>")
                                   : Reply::json(status, {{"message", "down"}});
            if (r.path() == "/Test/addStudent.php")
                return Reply::json(200, {{"id", 57}});
            if (r.path() == "/Test/getStudentFeeRecords.php")
                return Reply::json(200,
                                   fetched({QJsonObject{{"id", "31"},
                                                        {"name", "Ali Khan"},
                                                        {"father_name", "Aslam"},
                                                        {"amount", "3000"},
                                                        {"month", "March"},
                                                        {"year", "2025"},
                                                        {"recieve_date", "05 Mar, 2025"}}}));
            return Reply::json(200, fetched({QJsonObject{{"id", "4"}, {"pending_amount", "500"}}}));
        });
        AddNewMember* form = filledForm();
        syncWait(form->save());
        // Exactly one snackbar, the success one. On failure, QVERIFY2 prints the title of any
        // unexpected dialog.
        QCOMPARE(feedback->snackbars().size(), 1);
        QCOMPARE(feedback->snackbars().first().title, "New Member has added Successfully");
        QVERIFY2(feedback->dialogs().isEmpty(), qPrintable(feedback->dialogs().value(0).title));
        QVERIFY(feedback->calls(FeedbackRecorder::Kind::RecordDialog).isEmpty());
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(formField(form, "Member Name")->text(), ""); // the registration itself went through
        delete form;
    }

    void noReceiptOnceTheFormIsGone()
    {
        serveRegistration(true);
        // The queued replies answer the registration and then hold the fee-record read. The
        // handler from serveRegistration covers anything after them.
        server->enqueue(Reply::json(200, {{"id", 57}}));
        server->enqueue(Reply::held());
        AddNewMember* form = filledForm();
        bool done = false;
        // Calling run starts the save at once, and the task is not awaited. `done` is how the test
        // learns that save returned after the form was deleted.
        auto run = [](AddNewMember* f, bool& finished) -> QCoro::Task<> {
            co_await f->save();
            finished = true;
        };
        run(form, done);
        QTRY_COMPARE(server->requests().size(), 2); // the fee record read is under way
        delete form;                                // the operator switched tabs
        // The held read now completes for a form that no longer exists. The save must still finish
        // and show neither a receipt nor a dialog.
        server->releaseHeld(Reply::json(200,
                                        fetched({QJsonObject{{"id", "31"},
                                                             {"name", "Ali Khan"},
                                                             {"father_name", "Aslam"},
                                                             {"amount", "3000"},
                                                             {"month", "March"},
                                                             {"year", "2025"},
                                                             {"recieve_date", "05 Mar, 2025"}}})));
        QTRY_VERIFY(done);
        QVERIFY(feedback->calls(FeedbackRecorder::Kind::RecordDialog).isEmpty());
        QVERIFY(feedback->dialogs().isEmpty());
    }

    void refusedRegistrationKeepsTheForm()
    {
        // The service's refusal message is shown as it is. The typed fields and the photo stay, so
        // the operator can correct the form and send it again.
        server->enqueue(Reply::json(400, {{"message", "Phone already used"}}));
        AddNewMember* form = filledForm();
        syncWait(form->save());
        QCOMPARE(feedback->dialogs().value(0).message, "Phone already used");
        QCOMPARE(formField(form, "Member Name")->text(), "Ali Khan");
        QCOMPARE(form->chosenPhoto(), std::optional<QString>(photo));
        QVERIFY(!feedback->isProgressDialogOpen());
        delete form;
    }

    void listShowsNewestFirst()
    {
        // Served in local order 1, 2, 3, the rows appear as 3, 2, 1. The count label and the list
        // view are shown.
        ShowMembers* list = loadedList({member("1", "A"), member("2", "B"), member("3", "C")});
        QVERIFY(list);
        QCOMPARE(list->model()->rowCount(), 3);
        QCOMPARE(list->model()->memberAt(0).local_id, "3");
        QCOMPARE(list->model()->memberAt(2).local_id, "1");
        QCOMPARE(list->findChild<QLabel*>("recordsFound")->text(), "Records Found: 3");
        QCOMPARE(list->findChild<QStackedWidget*>()->currentWidget(), list->view());
    }

    void searchNarrowsRowsNotTheCount_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        // Expected names are in list order, newest first, so member 3 comes before member 1.
        // Matching ignores case and finds the query inside a word, but "Aly" does not contain it.
        // A leading space is kept, so " ali" matches nobody.
        QTest::newRow("ali") << "ali" << QStringList{"Saliha", "Ali Khan"};
        QTest::newRow("ALI in capitals") << "ALI" << QStringList{"Saliha", "Ali Khan"};
        QTest::newRow("leading space") << " ali" << QStringList{};
        QTest::newRow("nobody") << "zzz" << QStringList{};
        QTest::newRow("cleared") << "" << QStringList{};
    }
    void searchNarrowsRowsNotTheCount()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        // Forty members keep the total apart from every filtered count, and the filler name
        // contains none of the queries.
        QJsonArray members{member("1", "Ali Khan"), member("2", "Aly"), member("3", "Saliha")};
        for (int i = 4; i <= 40; ++i)
            members.append(member(QString::number(i), "Member"));
        ShowMembers* list = loadedList(members);
        QVERIFY(list);
        auto* search = list->findChild<QLineEdit*>("memberSearch");
        // Typing and then clearing sends the search through a change first. For the "cleared" row,
        // this shows that emptying the search brings back all 40 rows.
        QTest::keyClicks(search, "x");
        search->clear();
        QTest::keyClicks(search, query);
        if (query.isEmpty()) {
            QCOMPARE(list->model()->rowCount(), 40);
        } else {
            QStringList shown;
            for (int r = 0; r < list->model()->rowCount(); ++r)
                shown << list->model()->memberAt(r).name;
            QCOMPARE(shown, names);
        }
        // The label keeps the loaded total whatever the filter shows.
        QCOMPARE(list->findChild<QLabel*>("recordsFound")->text(), "Records Found: 40");
        // A search that matches nobody says so in a short text of its own, not "No Records Found".
        QWidget* body = list->findChild<QStackedWidget*>()->currentWidget();
        if (!query.isEmpty() && names.isEmpty()) {
            QCOMPARE(body->objectName(), "noMemberMatches");
            QCOMPARE(qobject_cast<QLabel*>(body)->text(), QString("No member matches \"%1\"").arg(query));
        } else {
            QCOMPARE(body, list->view());
        }
    }

    void emptyAndFailedLoads()
    {
        // An empty array shows the noRecordsFound page instead of the list.
        ShowMembers* list = loadedList({});
        QVERIFY(list);
        QCOMPARE(list->findChild<QStackedWidget*>()->currentWidget()->objectName(), "noRecordsFound");

        ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        // Nothing is queued here: the unreachable address makes the load fail, which shows the
        // same page plus an "Error" dialog.
        auto* failed = new ShowMembers(window);
        QTRY_VERIFY(!failed->isLoading());
        QCOMPARE(failed->findChild<QStackedWidget*>()->currentWidget()->objectName(), "noRecordsFound");
        QCOMPARE(feedback->dialogs().value(0).title, "Error");

        // A reload that fails keeps the rows shown before.
        ServiceClient::setBaseUrl(server->baseUrl());
        ShowMembers* shown = loadedList({member("1", "A")});
        QVERIFY(shown);
        ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        // The reload fails, yet the one row loaded before stays in the model.
        syncWait(shown->getStudentsList());
        QCOMPARE(shown->model()->rowCount(), 1);
    }

    void detailsCarryTheQrCode()
    {
        // Member "12" is inactive ("0"), so the status shows "Non-Active".
        ShowMembers* list = loadedList({member("12", "Ali Khan", "0")});
        QVERIFY(list);
        OverlayDialog* dialog = list->showMemberDetailsDialog(list->model()->memberAt(0));
        auto* qr = dialog->findChild<QrCodeView*>("memberQrCode");
        QVERIFY(qr);
        // The QR text carries the local id 12, not the server id "912", along with gym 7 and the
        // password.
        QCOMPARE(qr->text(), "id=12&gymId=7&password=123456");
        if (!QrDecode::available())
            QSKIP("ZXing not available");
        // Decodes both a fresh 240-pixel render and the view's own grab, so the view shows the
        // code whole.
        QCOMPARE(QrDecode::decode(QrCodeView::render(qr->text(), 240)),
                 std::optional<QString>("id=12&gymId=7&password=123456"));
        QCOMPARE(QrDecode::decode(qr->grab().toImage()), std::optional<QString>("id=12&gymId=7&password=123456"));
        QCOMPARE(dialog->findChild<QLabel*>("overviewStatus")->text(), "Non-Active");
        // With an empty image_url, the photo still has a png or jpg source.
        QVERIFY(dialog->findChild<QWidget*>("overviewPhoto")->property("photoSource").toString().endsWith("png")
                || dialog->findChild<QWidget*>("overviewPhoto")->property("photoSource").toString().endsWith("jpg"));
        const auto tiles = MemberOverview::tiles(list->model()->memberAt(0));
        // Eighteen tiles. Age gains " Years", the monthly fee gains the "Rs " prefix, and the
        // password tile shows the stored password.
        QCOMPARE(tiles.size(), 18);
        QCOMPARE(tiles[4], (std::pair<QString, QString>{"Age", "25 Years"}));
        QCOMPARE(tiles[10], (std::pair<QString, QString>{"Monthly Fee", "Rs 2000"}));
        QCOMPARE(tiles[16], (std::pair<QString, QString>{"Password", "123456"}));
    }

    // A long name in the smallest window: the name wraps, and the code, the tiles and "Close" stay
    // whole inside the dialog; only its height scrolls.
    void longNamedMemberOverviewIsWhole()
    {
        window->resize(1024, 700);
        ShowMembers* list
            = loadedList({member("12", "Muhammad Abdul Rehman Siddiqui Qureshi Chaudhry Al-Hashmi", "1")});
        QVERIFY(list);
        OverlayDialog* dialog = list->showMemberDetailsDialog(list->model()->memberAt(0));
        QTest::qWait(100);
        // cutTexts lists texts drawn cut off. The picture is saved before the check so it exists
        // when the check fails.
        const QStringList faults = MainWindowDriver::cutTexts(dialog);
        MainWindowDriver::savePicture(window, "member-overview-long-name-1024x700.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        auto* viewport = dialog->findChild<QScrollArea*>()->viewport();
        // The right edge of the code, the Close button and the last tile (tile17 of 18) must lie
        // within the viewport's width, so nothing needs a horizontal scroll.
        for (const char* name : {"memberQrCode", "overviewClose", "tile17"}) {
            auto* w = dialog->findChild<QWidget*>(name);
            QVERIFY2(w->mapTo(viewport, QPoint(w->width(), 0)).x() <= viewport->width(), name);
        }
        // Puts the window back to the size init gave it.
        window->resize(1280, 900);
    }

    // "Choose Photo" opens the file dialog and returns at once: a screen reader's press is not
    // left waiting on it. Cancelling it keeps the form without a photo.
    void choosePhotoDoesNotBlock()
    {
        auto* form = new AddNewMember(window);
        form->show();
        QAccessibleInterface* choose
            = QAccessible::queryAccessibleInterface(form->findChild<QWidget*>("pickPhotoButton"));
        QVERIFY(choose && choose->actionInterface());
        // Pressed through the accessibility action. Because the dialog is found visible right
        // after, the press must have returned without waiting for it to close.
        choose->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QFileDialog* dialog = window->findChild<QFileDialog*>();
        QVERIFY(dialog && dialog->isVisible());
        static_cast<QDialog*>(dialog)->reject();
        QTRY_VERIFY(!dialog->isVisible());
        QVERIFY(!form->chosenPhoto());
        delete form;
    }

    void deleteAsksFirst()
    {
        ShowMembers* list = loadedList({member("1", "A"), member("2", "B")});
        QVERIFY(list);
        server->clearRequests();
        // Answers for two confirmations in turn: the first is refused, the second accepted.
        feedback->queueConfirmAnswers({false, true});
        // The refused confirmation must send no request at all.
        syncWait(list->showDeleteDialog("2", "uploads/b.jpg"));
        QVERIFY(server->requests().isEmpty());
        QCOMPARE(feedback->calls(FeedbackRecorder::Kind::Confirm).value(0).title, "Delete Member");
        QCOMPARE(feedback->calls(FeedbackRecorder::Kind::Confirm).value(0).message,
                 "Are you sure you want to delete id 2");

        // Deleting answers with an empty HTML body, then the reload returns one member. The row
        // count and the record count both fall to 1.
        server->enqueue(Reply::raw(200, "text/html", ""));
        server->enqueue(Reply::json(200, fetched({member("1", "A")})));
        syncWait(list->showDeleteDialog("2", "uploads/b.jpg"));
        QCOMPARE(server->requests().value(0).path(), QByteArray("/Test/deleteStudent.php"));
        QCOMPARE(server->requests().value(1).path(), QByteArray("/Test/getAllStudents.php"));
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->recordCount(), 1);
    }

    void editFormSwitchAndRequest()
    {
        ShowMembers* list = loadedList({member("12", "Ali Khan", "0")});
        QVERIFY(list);
        // A copy with the special package, so that choosing package 0 below really changes the
        // fees.
        Student record = list->model()->memberAt(0);
        record.package = "Special Training Package";
        auto* form = new UpdateMember(record, window);
        auto* status = form->findChild<QLabel*>("statusText");
        auto* toggle = form->findChild<QCheckBox*>("statusSwitch");
        QCOMPARE(status->text(), "Non-Active");
        QVERIFY(!toggle->isChecked());
        toggle->click();
        QCOMPARE(status->text(), "Active");
        // The switch changes the label and the form's own copy at once. The list's record changes
        // only after the service accepts the edit.
        QCOMPARE(form->student().isActive, "1");            // at once, in the form's copy
        QCOMPARE(list->model()->memberAt(0).isActive, "0"); // the list waits for the service

        form->choosePackage(0);
        // The standard package gives 2000 monthly, and with the 1000 admission a total of 3000.
        QCOMPARE(formField(form, "Monthly Fee")->text(), "2000");
        QCOMPARE(formField(form, "Total Fee")->text(), "3000");
        form->choosePurpose(1);

        server->clearRequests();
        server->enqueue(Reply::json(200, {{"status", 200}}));
        QSignalSpy updated(form, &UpdateMember::updated);
        syncWait(form->update());
        QCOMPARE(updated.size(), 1);
        const auto request = server->requests().value(0);
        const auto parts = splitMultipart(request.header("Content-Type"), request.body);
        // Nineteen parts: isActive is last and carries the switched "1", and purpose is at index
        // 13 with the value chosen as index 1.
        QCOMPARE(parts.size(), 19); // no file part without a new photo
        QCOMPARE(parts.last().name, "isActive");
        QCOMPARE(parts.last().body, QByteArray("1"));
        QCOMPARE(parts[13].name, "purpose");
        QCOMPARE(parts[13].body, QByteArray("Body Building"));
        QCOMPARE(feedback->snackbars().value(0).title, "Success");
        delete form;
    }

    void editDigitsStopTheUpdate()
    {
        ShowMembers* list = loadedList({member("12", "Ali Khan")});
        QVERIFY(list);
        auto* form = new UpdateMember(list->model()->memberAt(0), window);
        // "30a0" is not all digits, so the update stops before any request.
        typeInto(form, "Total Fee", "30a0");
        server->clearRequests();
        syncWait(form->update());
        QVERIFY(server->requests().isEmpty());
        QCOMPARE(feedback->dialogs().value(0).message, "Please Input correct numeric data");
        // The refused edit leaves both the list's record and the form's copy at 3000.
        QCOMPARE(list->model()->memberAt(0).total, "3000");
        QCOMPARE(form->student().total, "3000"); // a refused edit changes no record
        delete form;
    }

    void editDialogReloadsOnlyAfterUpdate()
    {
        ShowMembers* list = loadedList({member("12", "Ali Khan")});
        QVERIFY(list);
        server->clearRequests();
        list->showUpdateStudentDialog(list->model()->memberAt(0));
        auto* dialog = window->findChild<OverlayDialog*>("updateMemberDialog");
        QVERIFY(dialog);
        // A tap outside the card closes it without a reload.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        // A short wait gives any reload a chance to start before the check that none did.
        QTest::qWait(50);
        QVERIFY(server->requests().isEmpty());

        list->showUpdateStudentDialog(list->model()->memberAt(0));
        dialog = nullptr;
        for (auto* d : window->findChildren<OverlayDialog*>("updateMemberDialog"))
            if (d->isOpen())
                dialog = d;
        QVERIFY(dialog);
        // The update answers with a message, which is shown as the snackbar's text. The reload
        // then returns the new name, which the list takes over.
        server->enqueue(Reply::json(200, {{"status", 200}, {"message", "Member saved"}}));
        server->enqueue(Reply::json(200, fetched({member("12", "Ali Khan Updated")})));
        dialog->findChild<QPushButton*>("updateButton")->click();
        QTRY_COMPARE(list->model()->memberAt(0).name, "Ali Khan Updated");
        QCOMPARE(feedback->snackbars().value(0).message, "Member saved");
    }

    // A reload that lands while the edit dialog is open replaces every record of the list; the
    // form goes on with its own copy (this crashed when the form held the list's record).
    void reloadWhileTheEditDialogIsOpen_data()
    {
        QTest::addColumn<QJsonArray>("reloaded");
        QTest::newRow("the member was deleted") << QJsonArray{member("13", "Sara")};
        QTest::newRow("the member was edited elsewhere")
            << QJsonArray{member("12", "Ali Khan Senior", "0"), member("13", "Sara")};
    }
    void reloadWhileTheEditDialogIsOpen()
    {
        QFETCH(QJsonArray, reloaded);
        // The reload is held, and the edit dialog is opened while it is pending. Releasing the
        // reply replaces the list's records under the open form.
        ShowMembers* list = loadedList({member("12", "Ali Khan", "0"), member("13", "Sara")});
        QVERIFY(list);
        QSignalSpy loads(list, &ShowMembers::listLoaded);
        server->clearRequests();
        server->enqueue(Reply::held());
        list->getStudentsList();
        QTRY_COMPARE(server->requests().size(), 1);

        QPointer<OverlayDialog> dialog = openEditDialog(list, rowOf(list, "12"));
        QVERIFY(dialog);
        server->releaseHeld(Reply::json(200, fetched(reloaded)));
        // Allows up to 30 s for the reload to finish.
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, 30000);
        QCOMPARE(list->model()->rowCount(), reloaded.size());

        auto* toggle = dialog->findChild<QCheckBox*>("statusSwitch");
        toggle->click();
        QCOMPARE(dialog->findChild<QLabel*>("statusText")->text(), "Active");
        server->enqueue(Reply::json(200, {{"status", 200}}));
        server->enqueue(Reply::json(200, fetched(reloaded)));
        dialog->findChild<QPushButton*>("updateButton")->click();
        QTRY_COMPARE(loads.size(), 2);
        // Index 1 because index 0 is the held reload. The edit carries the form's own copy: local
        // id 12, the old name and the switched status. This holds even when the reload removed or
        // renamed the member.
        const auto edit = server->requests().value(1);
        QCOMPARE(edit.path(), QByteArray("/Test/editStudent.php"));
        const auto parts = splitMultipart(edit.header("Content-Type"), edit.body);
        QCOMPARE(parts.value(0).body, QByteArray("12"));
        QCOMPARE(parts.value(2).body, QByteArray("Ali Khan"));
        QCOMPARE(parts.last().body, QByteArray("1"));
        // The QPointer becomes null once the dialog is deleted, so either state passes.
        QVERIFY(!dialog || !dialog->isOpen()); // closed with "update", then deleted
    }

    // An edit the checks or the service refuse, then closed by a tap outside, changes neither
    // the list nor the details.
    void refusedOrAbandonedEditChangesNothing_data()
    {
        QTest::addColumn<bool>("serviceRefuses");
        QTest::newRow("age abc") << false;
        QTest::newRow("service refuses") << true;
    }
    void refusedOrAbandonedEditChangesNothing()
    {
        QFETCH(bool, serviceRefuses);
        ShowMembers* list = loadedList({member("12", "Ali Khan")});
        QVERIFY(list);
        QPointer<OverlayDialog> dialog = openEditDialog(list, 0);
        QVERIFY(dialog);
        // A valid age "31" lets the edit reach the service. "abc" stops it at the digit check.
        typeInto(dialog, "Member Age", serviceRefuses ? "31" : "abc");
        typeInto(dialog, "Member Name", "Zed");
        dialog->findChild<QCheckBox*>("statusSwitch")->click();
        server->clearRequests();
        if (serviceRefuses)
            server->enqueue(Reply::json(200, {{"status", 409}, {"message", "Phone already used"}}));
        dialog->findChild<QPushButton*>("updateButton")->click();
        if (serviceRefuses) {
            QTRY_COMPARE(feedback->snackbars().value(0).title, "Failed");
            QVERIFY(!feedback->isProgressDialogOpen());
        } else {
            QCOMPARE(feedback->dialogs().value(0).message, "Please Input correct numeric data");
            QVERIFY(server->requests().isEmpty());
        }
        // A refused edit keeps the dialog open. Only the tap outside closes it.
        QVERIFY(dialog->isOpen());
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(!dialog || !dialog->isOpen());
        QTest::qWait(20);

        // The row and its details still show the loaded age, name and status. None of the edits
        // typed into the abandoned form reached them.
        const Student& shown = list->model()->memberAt(0);
        QCOMPARE(shown.age, "25");
        QCOMPARE(shown.name, "Ali Khan");
        QCOMPARE(shown.isActive, "1");
        OverlayDialog* details = list->showMemberDetailsDialog(shown);
        QCOMPARE(details->findChild<QLabel*>("tileValue4")->text(), "25 Years");
        QCOMPARE(details->findChild<QLabel*>("overviewName")->text(), "Ali Khan");
        details->done(0);
        // Search goes by the name the list shows.
        auto* search = list->findChild<QLineEdit*>("memberSearch");
        // The name typed in the form is not searchable; the shown name still is.
        QTest::keyClicks(search, "zed");
        QCOMPARE(list->model()->rowCount(), 0);
        search->clear();
        QTest::keyClicks(search, "ali");
        QCOMPARE(list->model()->rowCount(), 1);
    }

    // An accepted edit shows and is found by its new name even when the reload after it fails.
    void acceptedEditIsFoundByItsNewName()
    {
        ShowMembers* list = loadedList({member("12", "Ali Khan"), member("13", "Sara")});
        QVERIFY(list);
        QSignalSpy loads(list, &ShowMembers::listLoaded);
        OverlayDialog* dialog = openEditDialog(list, rowOf(list, "12"));
        QVERIFY(dialog);
        typeInto(dialog, "Member Name", "Zed Khan");
        server->enqueue(Reply::json(200, {{"status", 200}}));
        // The edit is accepted, then the reload gets an HTML page and fails. listLoaded is still
        // emitted once.
        server->enqueue(Reply::raw(200, "text/html", "<html>busy</html>"));
        dialog->findChild<QPushButton*>("updateButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, 30000);
        QCOMPARE(feedback->dialogs().value(0).title, "Error"); // the failed reload, told as usual
        QCOMPARE(list->model()->rowCount(), 2);
        // The accepted name shows in the row even though the reload failed, and the search finds
        // it under local id 12.
        QCOMPARE(list->model()->memberAt(rowOf(list, "12")).name, "Zed Khan");
        QTest::keyClicks(list->findChild<QLineEdit*>("memberSearch"), "zed");
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->model()->memberAt(0).local_id, "12");
    }

    // Without a complete fee schedule the form still shows the chosen member, not the last one.
    void editFormWithoutScheduleFillsTheChosenMember()
    {
        // Sara differs in phone, age and fee, so the form's values show which member filled it.
        QJsonObject sara = member("13", "Sara");
        sara["phone"] = "0333 9999999";
        sara["age"] = "41";
        sara["fee"] = "3500";
        ShowMembers* list = loadedList({member("12", "Ali Khan"), sara});
        QVERIFY(list);
        // A form for member 12 is built and deleted first. Values it left behind would then show
        // as 12's.
        delete new UpdateMember(list->model()->memberAt(rowOf(list, "12")), window);

        LocalStore::close();
        QTemporaryDir empty;
        QVERIFY(LocalStore::open(empty.path()).isEmpty());
        auto* form = new UpdateMember(list->model()->memberAt(rowOf(list, "13")), window);
        QCOMPARE(feedback->dialogs().value(0).title, "Fee schedule missing");
        QCOMPARE(formField(form, "Member Name")->text(), "Sara");
        QCOMPARE(formField(form, "Phone Number")->text(), "0333 9999999");
        QCOMPARE(formField(form, "Member Age")->text(), "41");
        // With no schedule, the monthly fee comes from the member's own 3500.
        QCOMPARE(formField(form, "Monthly Fee")->text(), "3500");
        QCOMPARE(form->selectedPackage(), "Standard Package");
        server->clearRequests();
        server->enqueue(Reply::json(200, {{"status", 200}}));
        syncWait(form->update());
        const auto parts
            = splitMultipart(server->requests().value(0).header("Content-Type"), server->requests().value(0).body);
        // The update sends member 13's local id, name and phone.
        QCOMPARE(parts.value(0).body, QByteArray("13"));
        QCOMPARE(parts.value(2).body, QByteArray("Sara"));
        QCOMPARE(parts.value(4).body, QByteArray("0333 9999999"));
        delete form;
        // The store is closed before `empty` leaves scope, and the shared store is reopened for
        // later tests.
        LocalStore::close();
        QVERIFY(LocalStore::open(dir.filePath("boxes")).isEmpty());
    }

    void detailsPhotoOpensTheViewer_data()
    {
        QTest::addColumn<QString>("imageUrl");
        QTest::newRow("with a photo") << "photos/ali.png";
        QTest::newRow("without a photo") << "";
    }
    void detailsPhotoOpensTheViewer()
    {
        QFETCH(QString, imageUrl);
        QJsonObject ali = member("12", "Ali Khan");
        ali["image_url"] = imageUrl;
        ShowMembers* list = loadedList({ali});
        QVERIFY(list);
        OverlayDialog* details = list->showMemberDetailsDialog(list->model()->memberAt(0));
        auto* photo = details->findChild<QAbstractButton*>("overviewPhoto");
        QVERIFY(photo);
        QCOMPARE(photo->accessibleName(), "Member photo");
        QVERIFY(!window->findChild<PhotoViewer*>());
        photo->click();
        QTRY_VERIFY(window->findChild<PhotoViewer*>());
        // With or without an image_url, the viewer opens with a picture that is not null.
        QTRY_VERIFY(!window->findChild<PhotoViewer*>()->pixmap().isNull()); // the placeholder at least
        delete window->findChild<PhotoViewer*>();
        details->done(0);
    }

    void pageTabs()
    {
        // Every request gets a 404, so loads end quickly with nothing in them.
        server->setHandler([](const ScriptedHttpServer::Request&) { return Reply::json(404, {}); });
        AddNewStudent page("1", window);
        QCOMPARE(page.content()->objectName(), "ShowMembers");
        QVERIFY(page.findChild<QPushButton*>("viewMembersTab")->isChecked());
        page.findChild<QPushButton*>("addNewMemberTab")->click();
        QTRY_COMPARE(page.content()->objectName(), "AddNewMember");
        // Remembered so that a return to the form can be shown to build a new controller.
        auto first = ControllerRegistry::find<AddNewStudentController>();
        page.findChild<QPushButton*>("viewMembersTab")->click();
        page.findChild<QPushButton*>("addNewMemberTab")->click();
        // Back on the form: started anew with a fresh controller.
        QVERIFY(ControllerRegistry::find<AddNewStudentController>() != first);

        // A screen reader switches the page through the tab's own action, and reads which is on.
        QAccessibleInterface* viewTab
            = QAccessible::queryAccessibleInterface(page.findChild<QPushButton*>("viewMembersTab"));
        QVERIFY(viewTab && viewTab->actionInterface());
        QCOMPARE(viewTab->text(QAccessible::Name), "View Members");
        QVERIFY(!viewTab->state().checked);
        const QStringList actions = viewTab->actionInterface()->actionNames();
        QCOMPARE(viewTab->role(), QAccessible::PageTab);
        QVERIFY2(!actions.isEmpty(), "the tab offers no action");
        // The tab's first accessible action must switch the page and move the checked state to it.
        viewTab->actionInterface()->doAction(actions.first());
        QTRY_COMPARE(page.content()->objectName(), "ShowMembers");
        QVERIFY(viewTab->state().checked);
        QVERIFY(
            !QAccessible::queryAccessibleInterface(page.findChild<QPushButton*>("addNewMemberTab"))->state().checked);
    }
};

QTEST_MAIN(TestMemberScreens)
#include "tst_member_screens.moc"
