// The members section against the real service: a member registered through the registration
// screen with a photo, its admission slip, the list with the photo fetched from the service, an
// edit (new phone, new photo) and the deletion, each read back through the service's endpoints.
#include "E2eFixture.h"

#include "controllers/AddNewStudentController.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "print/SlipPrintService.h"
#include "support/FeedbackRecorder.h"
#include "support/FormTyping.h"
#include "ui/members/AddNewMember.h"
#include "ui/members/ImageFilePicker.h"
#include "ui/members/ShowMembers.h"
#include "ui/members/UpdateMember.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/widgets/MemberListModel.h"
#include "ui/widgets/NetworkImageLoader.h"

#include "../print/PdfProbe.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Encodes a 48x48 image of one colour as PNG in memory. The caller keeps the bytes to compare with
// what the service serves, and a different colour per step tells the first photo from the second.
QByteArray pngBytes(const QColor& colour)
{
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Returns null until a visible top-level widget carries the print service's dialog name, so
// QTRY_VERIFY can poll it; qobject_cast also gives null if that widget is not a
// QPrintPreviewDialog.
QPrintPreviewDialog* openPreview()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(SlipPrintService::dialogObjectName) && w->isVisible())
            return qobject_cast<QPrintPreviewDialog*>(w);
    return nullptr;
}

} // namespace

// Qt Test runs the slots in declaration order and they share memberId: registration sets it, and
// each later slot first checks it is non-empty, so it fails at once instead of working on an empty
// id.
class TestE2eMembers : public QObject
{
    Q_OBJECT

    FeedbackRecorder feedback;
    E2eFixture desk;
    // Holds the picked photos and the image cache; it is removed when the test object is
    // destroyed.
    QTemporaryDir files;
    QWidget* window = nullptr;
    QString memberId;

    // Returns the full path under the temporary directory, or an empty string when the file cannot
    // be opened for writing.
    QString writePhoto(const QString& name, const QByteArray& bytes)
    {
        QFile file(files.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(bytes);
        return file.fileName();
    }

    // Returns null if loading has not finished within 30 s, which callers turn into a failure with
    // QVERIFY(list); each caller deletes the list itself.
    ShowMembers* loadedList()
    {
        auto* list = new ShowMembers(window);
        list->resize(1200, 800);
        list->show();
        if (!QTest::qWaitFor([list] { return !list->isLoading(); }, 30000))
            return nullptr;
        return list;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(files.isValid());
        // The cache directory is set before the desk starts; the checks after start require an
        // admin and a subscriber whose id is the fixture's gym.
        NetworkImageLoader::setCacheDirectory(files.filePath("image-cache"));
        QVERIFY(desk.start());
        QVERIFY(Commons::hasAdmin());
        QCOMPARE(Commons::subscriber().id, desk.gymId());
        window = desk.window();
    }
    void cleanupTestCase() { desk.stop(); }

    // The registration form, as the operator fills it, with the slip printed from its receipt.
    void registerWithPhotoAndPrintTheSlip()
    {
        const QByteArray photo = pngBytes(Qt::darkCyan);
        const QString photoPath = writePhoto("first.png", photo);
        auto* form = new AddNewMember(window);
        form->resize(1200, 900);
        form->show();
        typeInto(form, "Member Name", "Ali Raza");
        typeInto(form, "Member FatherName", "Aslam Raza");
        typeInto(form, "Phone Number", "0300 1234567");
        typeInto(form, "Member Age", "27");
        typeInto(form, "CNIC No", "35202-7654321-1");
        typeInto(form, "Weight in kgs", "72");
        typeInto(form, "Pending Fee", "500");
        // These choices come back from the service below as "Standard Package", "Body Building"
        // and a total of "3000".
        form->choosePackage(0);
        form->choosePurpose(1);
        // The override makes pickImage take photoPath without a file dialog; it is cleared right
        // after the pick so the edit test can install its own.
        ImageFilePicker::setOverride([photoPath] { return std::optional<QString>(photoPath); });
        form->pickImage();
        ImageFilePicker::setOverride({});

        feedback.clear();
        feedback.setPressPrint(true);
        bool saved = false;
        // save is a coroutine; the lambda sets the flag only once it has completed, while the test
        // keeps the event loop turning to catch the preview. form and saved must outlive the task,
        // which they do until the wait below.
        auto run = [](AddNewMember* f, bool& done) -> QCoro::Task<> {
            co_await f->save();
            done = true;
        };
        run(form, saved);
        QTRY_VERIFY_WITH_TIMEOUT(openPreview(), 30000);
        // The PDF bytes are read from the dialog's property before reject() closes it; saved is
        // awaited only after the preview is dismissed.
        const QByteArray pdf = openPreview()->property(SlipPrintService::pdfProperty).toByteArray();
        openPreview()->reject();
        QTRY_VERIFY_WITH_TIMEOUT(saved, 30000);
        feedback.setPressPrint(false);

        // Read from the controller after save and used by every later slot.
        memberId = AddNewStudentController::newMemberId();
        QCOMPARE(feedback.snackbars().value(0).title, "New Member has added Successfully");
        QVERIFY(feedback.dialogs().isEmpty());
        const auto receipts = feedback.calls(FeedbackRecorder::Kind::RecordDialog);
        QCOMPARE(receipts.size(), 1);
        QCOMPARE(receipts.first().title, "Admission Fee Submitted");

        // The slip carries the member and the amounts the service recorded.
        const QString lines = PdfProbe::textLines(pdf).join('|');
        // The lines are joined with '|' so each value may sit anywhere on the slip: 3000 is the
        // package total and 500 the pending fee typed above.
        for (const QString& expected :
             {QString("Ali Raza"), QString("Aslam Raza"), memberId, QString("3000"), QString("500")})
            QVERIFY2(lines.contains(expected), qPrintable(expected + " in " + lines));

        // The service holds the member, its first fee record and the photo as sent.
        const QJsonObject member = desk.member(memberId);
        QCOMPARE(member.value("name").toString(), "Ali Raza");
        QCOMPARE(member.value("phone").toString(), "0300 1234567");
        QCOMPARE(member.value("package").toString(), "Standard Package");
        QCOMPARE(member.value("purpose").toString(), "Body Building");
        QCOMPARE(member.value("total").toString(), "3000");
        const QString imageUrl = member.value("image_url").toString();
        QVERIFY(!imageUrl.isEmpty());
        // image_url is relative; prefixed with "/Test/" it must serve the exact bytes written
        // before the pick.
        const auto served = desk.http().getRaw(("/Test/" + imageUrl).toUtf8());
        QCOMPARE(served.status, 200);
        QCOMPARE(served.body, photo);
        const QJsonArray fees = desk.list("getStudentFeeRecords", {{"id", memberId}});
        // A single fee record of 3000, the admission fee from the receipt above.
        QCOMPARE(fees.size(), 1);
        QCOMPARE(fees.first().toObject().value("amount").toString(), "3000");
        delete form;
    }

    void listShowsTheMemberWithItsPhoto()
    {
        QVERIFY(!memberId.isEmpty());
        ShowMembers* list = loadedList();
        QVERIFY(list);
        // One row: the member registered by the previous slot.
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->model()->memberAt(0).local_id, memberId);
        QCOMPARE(list->model()->memberAt(0).name, "Ali Raza");
        const QString url = list->model()->index(0).data(MemberListModel::PhotoUrlRole).toString();
        // Model URL = service base URL + "/Test/" + the member's image_url.
        QCOMPARE(url, desk.baseUrl() + "/Test/" + desk.member(memberId).value("image_url").toString());
        // The row asks the loader for the photo as it paints; the picture arrives from the service.
        list->view()->viewport()->update();
        QTRY_VERIFY_WITH_TIMEOUT(NetworkImageLoader::instance().cached(url).has_value(), 30000);
        QVERIFY(!NetworkImageLoader::instance().hasFailed(url));
        // Pixel (10, 10) must be darkCyan, the fill of the registered photo, so the decoded
        // picture is the uploaded one.
        QCOMPARE(NetworkImageLoader::instance().cached(url)->toImage().pixelColor(10, 10), QColor(Qt::darkCyan));
        delete list;
    }

    void editPhoneAndPhoto()
    {
        QVERIFY(!memberId.isEmpty());
        // Kept to check below that the service stops serving the old photo once it is replaced.
        const QString oldImage = desk.member(memberId).value("image_url").toString();
        const QByteArray photo = pngBytes(Qt::darkMagenta);
        const QString photoPath = writePhoto("second.png", photo);
        ShowMembers* list = loadedList();
        QVERIFY(list);
        // Set up before the dialog opens; one listLoaded marks the update as finished.
        QSignalSpy reloaded(list, &ShowMembers::listLoaded);
        list->showUpdateStudentDialog(list->model()->memberAt(0));
        OverlayDialog* dialog = nullptr;
        // Several dialogs may carry this name; the test takes one that is open, the last found if
        // there are more.
        for (auto* d : window->findChildren<OverlayDialog*>("updateMemberDialog"))
            if (d->isOpen())
                dialog = d;
        QVERIFY(dialog);
        typeInto(dialog, "Phone Number", "0311 7654321");
        ImageFilePicker::setOverride([photoPath] { return std::optional<QString>(photoPath); });
        QVERIFY(dialog->findChild<UpdateMember*>());
        dialog->findChild<UpdateMember*>()->pickImage();
        ImageFilePicker::setOverride({});
        // Cleared just before the click so snackbar 0 is this update's message.
        feedback.clear();
        dialog->findChild<QPushButton*>("updateButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(reloaded.size() == 1, 30000);
        QCOMPARE(feedback.snackbars().value(0).title, "Success");
        QCOMPARE(list->model()->memberAt(0).phone, "0311 7654321");

        const QJsonObject member = desk.member(memberId);
        QCOMPARE(member.value("phone").toString(), "0311 7654321");
        QCOMPARE(member.value("name").toString(), "Ali Raza");
        const QString newImage = member.value("image_url").toString();
        QVERIFY(newImage != oldImage);
        QCOMPARE(desk.http().getRaw(("/Test/" + newImage).toUtf8()).body, photo);
        // The replaced photo must answer 404, the new one its new bytes.
        QCOMPARE(desk.http().getRaw(("/Test/" + oldImage).toUtf8()).status, 404);
        delete list;
    }

    void deleteRemovesMemberAndPhoto()
    {
        QVERIFY(!memberId.isEmpty());
        const QString image = desk.member(memberId).value("image_url").toString();
        QVERIFY(!image.isEmpty());
        ShowMembers* list = loadedList();
        QVERIFY(list);
        feedback.clear();
        // The queued true answers the delete confirmation, and exactly one confirmation must have
        // been asked.
        feedback.queueConfirmAnswers({true});
        // syncWait runs the deletion to its end before the checks read the list and the service.
        syncWait(list->showDeleteDialog(memberId, image));
        QCOMPARE(feedback.calls(FeedbackRecorder::Kind::Confirm).size(), 1);
        QVERIFY(!feedback.isProgressDialogOpen());
        QCOMPARE(list->recordCount(), 0);
        QVERIFY(desk.member(memberId).isEmpty());
        QCOMPARE(desk.answer("getAllStudents").status, 404);
        // The member's photo must be gone as well as its record.
        QCOMPARE(desk.http().getRaw(("/Test/" + image).toUtf8()).status, 404);
        delete list;
    }
};

QTEST_MAIN(TestE2eMembers)
#include "tst_e2e_members.moc"
