// The navigation layer and the widget feedback: dialogs, snackbars, the progress indicator.
#include "ui/shell/Navigator.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/shell/Snackbar.h"
#include "ui/shell/WidgetFeedback.h"
#include "ui/shell/ErrorView.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <stdexcept>

namespace {

QStringList openNames(const WidgetFeedback& feedback)
{
    QStringList names;
    for (auto* dialog : feedback.openDialogs())
        names << dialog->objectName();
    return names;
}

} // namespace

class TestShell : public QObject
{
    Q_OBJECT
    WidgetFeedback* feedback = nullptr;

private slots:
    void init()
    {
        Navigator::instance().reset();
        feedback = new WidgetFeedback;
        Feedback::install(feedback);
        Navigator::instance().push(new QWidget);
        Navigator::instance().window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(Navigator::instance().window()));
    }
    void cleanup()
    {
        Feedback::install(nullptr);
        delete feedback;
        Navigator::instance().reset();
    }

    void hideProgressWithNoneOpenLeavesTheMessageDialog()
    {
        feedback->showCommonDialog("Error", "Something failed");
        feedback->hideProgressDialog();
        feedback->hideProgressDialog();
        QCOMPARE(openNames(*feedback), QStringList{"messageDialog"});
    }

    void hideProgressUnderAMessageDialogClosesOnlyTheProgress()
    {
        feedback->showProgressDialog();
        feedback->showCommonDialog("Error", "Connection refused");
        QCOMPARE(openNames(*feedback), (QStringList{"progressDialog", "messageDialog"}));
        feedback->hideProgressDialog();
        QCOMPARE(openNames(*feedback), QStringList{"messageDialog"});
        QVERIFY(!feedback->isProgressDialogOpen());
        feedback->hideProgressDialog(); // twice is harmless
        QCOMPARE(openNames(*feedback), QStringList{"messageDialog"});
    }

    void hideProgressUnderASnackbarLeavesTheSnackbar()
    {
        feedback->showProgressDialog();
        feedback->showSnackbar("Error", "Enter Username", Feedback::SnackbarStyle::Error);
        feedback->hideProgressDialog();
        QVERIFY(openNames(*feedback).isEmpty());
        QVERIFY(feedback->currentSnackbar());
        QVERIFY(feedback->currentSnackbar()->isVisible());
        QCOMPARE(feedback->currentSnackbar()->message(), QStringLiteral("Enter Username"));
    }

    void progressIgnoresEscapeAndOutsideClicks()
    {
        feedback->showProgressDialog();
        auto* progress = feedback->openDialogs().first();
        QTest::keyClick(progress, Qt::Key_Escape);
        QTest::mouseClick(progress, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(feedback->isProgressDialogOpen());
        feedback->showProgressDialog(); // a second request does not stack a second indicator
        QCOMPARE(openNames(*feedback), QStringList{"progressDialog"});
    }

    void messageDialogClosesOnOutsideClickAndOk()
    {
        feedback->showCommonDialog("Fee Submitted", "Done");
        auto* dialog = feedback->openDialogs().first();
        QCOMPARE(dialog->findChild<QLabel*>("dialogTitle")->text(), QStringLiteral("Fee Submitted"));
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(feedback->openDialogs().isEmpty());

        feedback->showCommonDialog("Error", "Again");
        auto* ok = feedback->openDialogs().first()->findChild<QPushButton*>("dialogOk");
        QCOMPARE(ok->text(), QStringLiteral("Ok"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(feedback->openDialogs().isEmpty());
    }

    void snackbarStylesAndReplacement_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("colour");
        QTest::newRow("error") << int(Feedback::SnackbarStyle::Error) << "#d32f2f";
        QTest::newRow("success") << int(Feedback::SnackbarStyle::Success) << "#2e7d32";
        QTest::newRow("default") << int(Feedback::SnackbarStyle::Default) << "#323232";
    }
    void snackbarStylesAndReplacement()
    {
        QFETCH(int, style);
        QFETCH(QString, colour);
        feedback->showSnackbar("Title", "First", Feedback::SnackbarStyle(style));
        QPointer<Snackbar> first = feedback->currentSnackbar();
        feedback->showSnackbar("Title", "Second", Feedback::SnackbarStyle(style));
        QTRY_VERIFY(first.isNull());
        QVERIFY(feedback->currentSnackbar()->styleSheet().contains(colour));
        const QImage shot = feedback->currentSnackbar()->grab().toImage();
        QCOMPARE(shot.pixelColor(shot.width() / 2, 3).name(), colour);
    }

    void confirmationAnswers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("answer");
        QTest::newRow("confirm") << "dialogConfirm" << true;
        QTest::newRow("cancel") << "dialogCancel" << false;
    }
    void confirmationAnswers()
    {
        QFETCH(QString, button);
        QFETCH(bool, answer);
        std::optional<bool> result;
        [](WidgetFeedback* f, std::optional<bool>& out) -> QCoro::Task<void> {
            // Named first: GCC 12 mishandles a braced temporary inside a co_await expression.
            Feedback::Confirmation question{"Delete", "Are you sure?", "Yes", "No"};
            out = co_await f->confirm(std::move(question));
        }(feedback, result);
        auto* dialog = feedback->openDialogs().first();
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
        QTRY_VERIFY(result.has_value());
        QCOMPARE(*result, answer);
    }

    void confirmationIgnoresOutsideTapsUnlessAsked_data()
    {
        QTest::addColumn<bool>("closesOnTapOutside");
        QTest::newRow("delete member: stays") << false;
        QTest::newRow("clear notifications: closes") << true;
    }
    void confirmationIgnoresOutsideTapsUnlessAsked()
    {
        QFETCH(bool, closesOnTapOutside);
        std::optional<bool> result;
        Feedback::Confirmation question{"Delete Member", "Are you sure you want to delete id 12", "Delete", "Cancel"};
        question.destructive = true;
        question.closesOnTapOutside = closesOnTapOutside;
        [](WidgetFeedback* f, Feedback::Confirmation q, std::optional<bool>& out) -> QCoro::Task<void> {
            out = co_await f->confirm(q);
        }(feedback, question, result);
        auto* dialog = feedback->openDialogs().first();
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        if (closesOnTapOutside) {
            QTRY_VERIFY(result.has_value());
            QCOMPARE(*result, false);
        } else {
            QTest::qWait(50);
            QVERIFY(!result.has_value());
            QVERIFY(dialog->findChild<QPushButton*>("dialogConfirm")->styleSheet().contains("#DF3125"));
            QTest::mouseClick(dialog->findChild<QPushButton*>("dialogConfirm"), Qt::LeftButton);
            QTRY_COMPARE(result, std::optional<bool>(true));
        }
    }

    void recordDialogPrintsWhileStayingOpen()
    {
        int printed = 0;
        bool closed = false;
        Feedback::RecordDialog spec{"Fee Submitted", {{"Name", "Ali Khan"}, {"Amount", "Rs 2000"}},
                                    [&printed]() -> QCoro::Task<void> { ++printed; co_return; }};
        [](WidgetFeedback* f, Feedback::RecordDialog s, bool& done) -> QCoro::Task<void> {
            co_await f->showRecordDialog(std::move(s));
            done = true;
        }(feedback, spec, closed);
        auto* dialog = feedback->openDialogs().first();
        QCOMPARE(dialog->findChild<QLabel*>("rowValue1")->text(), QStringLiteral("Rs 2000"));
        QTest::mouseClick(dialog->findChild<QPushButton*>("dialogPrint"), Qt::LeftButton);
        QTRY_COMPARE(printed, 1);
        QVERIFY(!closed);
        QTest::mouseClick(dialog->findChild<QPushButton*>("dialogOk"), Qt::LeftButton);
        QTRY_VERIFY(closed);
    }

    void recordDialogWithoutSlipHasNoPrint()
    {
        feedback->showRecordDialog({"Expence Added", {{"Name", "Rent"}}, {}});
        QVERIFY(!feedback->openDialogs().first()->findChild<QPushButton*>("dialogPrint"));
    }

    void screenThatFailsToBuildShowsTheErrorView()
    {
        Navigator::instance().push([]() -> QWidget* { throw std::runtime_error("boom"); });
        auto* view = qobject_cast<ErrorView*>(Navigator::instance().currentScreen());
        QVERIFY(view);
        QCOMPARE(view->findChild<QLabel*>("errorText")->text(), QStringLiteral("Error: boom"));
    }

    void slideEndsOnTheNewScreen()
    {
        auto* next = new QWidget;
        Navigator::instance().push(next, Navigator::Transition::SlideFromRight);
        QCOMPARE(Navigator::instance().currentScreen(), next);
        QTRY_COMPARE(next->pos(), QPoint(0, 0));
        QCOMPARE(Navigator::instance().depth(), 2);
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
