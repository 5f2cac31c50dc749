// The navigation layer and the widget feedback: dialogs, snackbars, the progress indicator.
#include "support/AppStyleSheet.h"
#include "support/HeardAsShowing.h"
#include "ui/shell/CupertinoProgressDialog.h"
#include "ui/shell/ErrorView.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/shell/Snackbar.h"
#include "ui/shell/WidgetFeedback.h"

#include <QAccessible>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QtTest>

#include <stdexcept>

namespace {

// A screen with an input and a button, pushed over the blank one; the input has the focus.
struct Form
{
    // The input that pushForm focuses last, and the widget that focus returns to once a dialog
    // closes.
    QLineEdit* input;
    QPushButton* button;
};

// Builds the screen, pushes it over the blank one and activates the navigator's window before
// focusing the input. Callers still wait with QTRY_VERIFY for the focus to arrive.
Form pushForm()
{
    auto* screen = new QWidget;
    auto* column = new QVBoxLayout(screen);
    Form form{new QLineEdit(screen), new QPushButton(QStringLiteral("Save"), screen)};
    // The object names let findChild and failure output pick out these two widgets.
    form.input->setObjectName("formInput");
    form.button->setObjectName("formButton");
    column->addWidget(form.input);
    column->addWidget(form.button);
    Navigator::instance().push(screen);
    QApplication::setActiveWindow(Navigator::instance().window());
    form.input->setFocus();
    return form;
}

// True only when the focus widget is the dialog itself or one of its descendants. It is false when
// no widget has the focus.
bool inside(const QWidget* dialog)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == dialog || dialog->isAncestorOf(focus));
}

// Every object a screen reader can reach by walking down from `root`.
QList<QObject*> reachable(QAccessibleInterface* root)
{
    // Depth-first walk with a stack: takeLast pops the most recently added child. A null child is
    // skipped, not followed.
    QList<QObject*> found;
    QList<QAccessibleInterface*> todo{root};
    while (!todo.isEmpty()) {
        QAccessibleInterface* node = todo.takeLast();
        if (!node)
            continue;
        found << node->object();
        for (int i = 0; i < node->childCount(); ++i)
            todo << node->child(i);
    }
    return found;
}

// A list of `rows` in `parent`, named `name`.
QListView* listOf(QWidget* parent, const QString& name, const QStringList& rows)
{
    // The model is parented to the view, so it is deleted with it. The parent must already have a
    // layout, because layout() is used without a check.
    auto* view = new QListView(parent);
    view->setAccessibleName(name);
    view->setModel(new QStringListModel(rows, view));
    parent->layout()->addWidget(view);
    return view;
}

// Returns the object names in the order openDialogs lists them. A progress dialog shown before a
// message comes first, as in {"progressDialog", "messageDialog"}.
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
    // Resetting before the push leaves the blank screen as the only one, so depth is 1 at the
    // start of a test. slideEndsOnTheNewScreen counts on that to expect 2 after one push. A fresh
    // WidgetFeedback is installed for each test.
    void init()
    {
        Navigator::instance().reset();
        feedback = new WidgetFeedback;
        Feedback::install(feedback);
        Navigator::instance().push(new QWidget);
        Navigator::instance().window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(Navigator::instance().window()));
    }
    // Uninstalls the feedback before deleting it, so nothing reaches the deleted object through
    // Feedback. Then the screens are cleared.
    void cleanup()
    {
        Feedback::install(nullptr);
        delete feedback;
        Navigator::instance().reset();
    }

    // Hiding the progress indicator when none is open, even twice, must leave an open message
    // dialog alone.
    void hideProgressWithNoneOpenLeavesTheMessageDialog()
    {
        feedback->showCommonDialog("Error", "Something failed");
        feedback->hideProgressDialog();
        feedback->hideProgressDialog();
        QCOMPARE(openNames(*feedback), QStringList{"messageDialog"});
    }

    // The message opens over the progress indicator. Hiding the progress must take out only the
    // lower dialog and keep the message on top.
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

    // A snackbar is not listed among the open dialogs, so the list is empty, yet the snackbar must
    // stay visible with its text.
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

    // Escape and a click at the overlay's corner (5, 5) must both leave the indicator open.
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

    // Covers both ways out of a message dialog: a click at the overlay corner, then its "Ok"
    // button.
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
        // The style travels as an int and is cast back to Feedback::SnackbarStyle in the test.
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
        // The style sheet object lives for the whole test, so the grab below is drawn while it
        // exists.
        AppStyleSheet look;
        feedback->showSnackbar("Title", "First", Feedback::SnackbarStyle(style));
        QPointer<Snackbar> first = feedback->currentSnackbar();
        feedback->showSnackbar("Title", "Second", Feedback::SnackbarStyle(style));
        // The replaced snackbar may be deleted later, so the check polls. The QPointer becomes
        // null once the object is gone.
        QTRY_VERIFY(first.isNull());
        const QImage shot = feedback->currentSnackbar()->grab().toImage();
        // Samples one pixel at half the width and three rows down, for example (150, 3) on a
        // 300-wide snackbar, and compares its "#rrggbb" name.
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
        // The coroutine runs at once up to its co_await, so the dialog is open when the next line
        // reads openDialogs. The answer is written only when the coroutine resumes.
        [](WidgetFeedback* f, std::optional<bool>& out) -> QCoro::Task<void> {
            // Named first: GCC 12 mishandles a braced temporary inside a co_await expression.
            Feedback::Confirmation question{"Delete", "Are you sure?", "Yes", "No"};
            out = co_await f->confirm(std::move(question));
        }(feedback, result);
        auto* dialog = feedback->openDialogs().first();
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
        // The answer arrives only after the click lets the coroutine resume, so the check polls.
        QTRY_VERIFY(result.has_value());
        QCOMPARE(*result, answer);
    }

    void confirmationIgnoresOutsideTapsUnlessAsked_data()
    {
        QTest::addColumn<bool>("closesOnTapOutside");
        QTest::newRow("delete member: stays") << false;
        QTest::newRow("clear notifications: closes") << true;
    }
    // A destructive confirmation is tried with and without closing on an outside tap. When closing
    // is allowed, the tap answers false. When it is not, only the confirm button answers.
    void confirmationIgnoresOutsideTapsUnlessAsked()
    {
        QFETCH(bool, closesOnTapOutside);
        AppStyleSheet look;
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
            // Waits 50 ms so any queued close would have run before checking that no answer came.
            QTest::qWait(50);
            QVERIFY(!result.has_value());
            auto* confirm = dialog->findChild<QPushButton*>("dialogConfirm");
            // The destructive confirm button must be drawn in Theme::deleteRed, sampled at its top
            // centre.
            QCOMPARE(confirm->grab().toImage().pixelColor(confirm->width() / 2, 3), Theme::deleteRed);
            QTest::mouseClick(dialog->findChild<QPushButton*>("dialogConfirm"), Qt::LeftButton);
            QTRY_COMPARE(result, std::optional<bool>(true));
        }
    }

    void recordDialogPrintsWhileStayingOpen()
    {
        int printed = 0;
        bool closed = false;
        // The fields are a title, the rows as label and value pairs, and the callback that runs on
        // Print.
        Feedback::RecordDialog spec{
            "Fee Submitted", {{"Name", "Ali Khan"}, {"Amount", "Rs 2000"}}, [&printed]() -> QCoro::Task<void> {
                ++printed;
                co_return;
            }};
        [](WidgetFeedback* f, Feedback::RecordDialog s, bool& done) -> QCoro::Task<void> {
            co_await f->showRecordDialog(std::move(s));
            done = true;
        }(feedback, spec, closed);
        auto* dialog = feedback->openDialogs().first();
        // Row values are counted from 0, so rowValue1 is the second row, {"Amount", "Rs 2000"}.
        QCOMPARE(dialog->findChild<QLabel*>("rowValue1")->text(), QStringLiteral("Rs 2000"));
        QTest::mouseClick(dialog->findChild<QPushButton*>("dialogPrint"), Qt::LeftButton);
        // Print must run the callback once and keep the dialog open, so the awaiting coroutine has
        // not resumed. Only "Ok" closes the dialog and resumes it.
        QTRY_COMPARE(printed, 1);
        QVERIFY(!closed);
        QTest::mouseClick(dialog->findChild<QPushButton*>("dialogOk"), Qt::LeftButton);
        QTRY_VERIFY(closed);
    }

    void recordDialogWithoutSlipHasNoPrint()
    {
        // An empty print callback means the dialog has no Print button.
        feedback->showRecordDialog({"Expence Added", {{"Name", "Rent"}}, {}});
        QVERIFY(!feedback->openDialogs().first()->findChild<QPushButton*>("dialogPrint"));
    }

    void keyboardStaysInTheTopDialogAndComesBack()
    {
        Form form = pushForm();
        QVERIFY(QTest::qWaitForWindowActive(Navigator::instance().window()));
        QTRY_VERIFY(form.input->hasFocus());
        int saves = 0;
        connect(form.button, &QPushButton::clicked, [&saves] { ++saves; });

        feedback->showProgressDialog();
        OverlayDialog* progress = feedback->openDialogs().first();
        QVERIFY(inside(progress));
        // Tab, Backtab and the three activation keys must keep the focus inside the indicator and
        // never press the form's Save button.
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QVERIFY(inside(progress));
        }
        // Code below that takes the focus (a screen opening, a form resetting) does not get it yet.
        form.button->setFocus();
        // A setFocus call from code under the dialog is held back while the dialog is open. The
        // focus stays inside it, and Save has not fired.
        QVERIFY(inside(progress));
        QCOMPARE(saves, 0);

        // A message over the indicator starts on its button; the indicator closing under it moves nothing.
        feedback->showCommonDialog("Error", "Connection refused");
        OverlayDialog* message = feedback->openDialogs().last();
        auto* ok = message->findChild<QPushButton*>("dialogOk");
        // A new message dialog starts with the focus on "Ok". Tab leaves it there, and hiding the
        // indicator beneath must not move the focus.
        QVERIFY(ok->hasFocus());
        QTest::keyClick(ok, Qt::Key_Tab);
        QVERIFY(ok->hasFocus());
        feedback->hideProgressDialog();
        QVERIFY(ok->hasFocus());

        // Enter presses "Ok"; the focus goes back where it was before the wait began.
        QTest::keyClick(ok, Qt::Key_Return);
        QVERIFY(feedback->openDialogs().isEmpty());
        // The focus returns to the input, which held it before the indicator opened, not to the
        // button that setFocus aimed at in between.
        QCOMPARE(QApplication::focusWidget(), form.input);
        QCOMPARE(saves, 0);
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<bool>("destructive");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<bool>("answer");
        // A destructive question starts on Cancel, and one Tab moves to Delete. Any other question
        // starts on Confirm. One Tab reaches Cancel and a second Tab wraps back to Confirm, so the
        // two buttons form a cycle.
        QTest::newRow("delete: starts on cancel") << true << 0 << false;
        QTest::newRow("delete: tab to delete") << true << 1 << true;
        QTest::newRow("other: starts on confirm") << false << 0 << true;
        QTest::newRow("other: round to confirm") << false << 2 << true;
        QTest::newRow("other: back to cancel") << false << 1 << false;
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(bool, destructive);
        QFETCH(int, tabs);
        QFETCH(bool, answer);
        Form form = pushForm();
        QTRY_VERIFY(form.input->hasFocus());
        std::optional<bool> result;
        Feedback::Confirmation question{"Delete", "Are you sure?", "Yes", "No"};
        question.destructive = destructive;
        [](WidgetFeedback* f, Feedback::Confirmation q, std::optional<bool>& out) -> QCoro::Task<void> {
            out = co_await f->confirm(q);
        }(feedback, question, result);
        OverlayDialog* dialog = feedback->openDialogs().first();
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(inside(dialog));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(result.has_value());
        QCOMPARE(*result, answer);
        // After the answer, the focus must be back on the form's input.
        QCOMPARE(QApplication::focusWidget(), form.input);
    }

    void escapeClosesAMessageAndTheFocusReturns()
    {
        Form form = pushForm();
        QTRY_VERIFY(form.input->hasFocus());
        feedback->showCommonDialog("Error", "Again");
        // Escape closes a message dialog and returns the focus to the input.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(feedback->openDialogs().isEmpty());
        QCOMPARE(QApplication::focusWidget(), form.input);
    }

    void newerDialogDismissesAnOldRefusal()
    {
        feedback->showSnackbar("Username", "Username cannot be empty!", Feedback::SnackbarStyle::Error);
        QPointer<Snackbar> refusal = feedback->currentSnackbar();
        feedback->showProgressDialog();
        // Showing the wait indicator must leave an earlier error snackbar in place.
        QVERIFY(refusal); // waiting says nothing new
        feedback->showCommonDialog("Wrong credentials", "Check and try again");
        // A message dialog dismisses that snackbar, and afterwards no current snackbar remains.
        QTRY_VERIFY(refusal.isNull());
        QVERIFY(!feedback->currentSnackbar());
    }

    void screenReadersHearDialogsAlertsAndTheWait()
    {
        feedback->showProgressDialog();
        auto* wait = QAccessible::queryAccessibleInterface(
            feedback->openDialogs().first()->findChild<CupertinoProgressDialog*>());
        QCOMPARE(wait->role(), QAccessible::ProgressBar);
        QCOMPARE(wait->text(QAccessible::Name), QStringLiteral("Please Wait"));
        // Besides its role and name, the indicator must report the busy state.
        QVERIFY(wait->state().busy);
        feedback->hideProgressDialog();

        feedback->showCommonDialog("Wrong credentials", "Check and try again");
        auto* card = QAccessible::queryAccessibleInterface(feedback->openDialogs().first()->card());
        QCOMPARE(card->role(), QAccessible::Dialog);
        QCOMPARE(card->text(QAccessible::Name), QStringLiteral("Wrong credentials"));
        QCOMPARE(card->text(QAccessible::Description), QStringLiteral("Check and try again"));
        // Closes the message so the next check starts with no dialog open.
        feedback->openDialogs().first()->done(0);

        feedback->showSnackbar("Username", "Username cannot be empty!", Feedback::SnackbarStyle::Error);
        auto* alert = QAccessible::queryAccessibleInterface(feedback->currentSnackbar());
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("Username"));
        QCOMPARE(alert->text(QAccessible::Description), QStringLiteral("Username cannot be empty!"));

        feedback->showRecordDialog({"Fee Submitted", {{"Name", "Ali Khan"}, {"Amount", "Rs 2000"}}, {}});
        OverlayDialog* record = feedback->openDialogs().first();
        QCOMPARE(QAccessible::queryAccessibleInterface(record->card())->text(QAccessible::Name),
                 QStringLiteral("Fee Submitted"));
        // A record row's value is read with its value as the name and the row's label as the
        // description.
        auto* value = QAccessible::queryAccessibleInterface(record->findChild<QLabel*>("rowValue1"));
        QCOMPARE(value->text(QAccessible::Name), QStringLiteral("Rs 2000"));
        QCOMPARE(value->text(QAccessible::Description), QStringLiteral("Amount"));
    }

    void aScreenReaderReachesOnlyTheTopDialog()
    {
        Form form = pushForm();
        QWidget* window = Navigator::instance().window();
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
        QCOMPARE(root->role(), QAccessible::Window);
        // Before any dialog opens, the form's widgets can be reached from the window.
        QVERIFY(reachable(root).contains(form.button));

        // The wait, then a message over it: only the message is in the tree.
        feedback->showProgressDialog();
        OverlayDialog* progress = feedback->openDialogs().first();
        QList<QObject*> seen = reachable(root);
        QVERIFY(!seen.contains(form.button));
        QVERIFY(!seen.contains(form.input));
        // The indicator's card is reachable while it is the only dialog. Once a message covers it,
        // the card drops out of the tree and the message's "Ok" takes its place.
        QVERIFY(seen.contains(progress->card()));
        feedback->showCommonDialog("Error", "Connection refused");
        OverlayDialog* message = feedback->openDialogs().last();
        seen = reachable(root);
        QVERIFY(seen.contains(message->findChild<QPushButton*>("dialogOk")));
        QVERIFY(!seen.contains(progress->card()));
        QVERIFY(!seen.contains(form.button));
        // Nor by pointing: the middle of the window is the dialog's.
        const QPoint middle = window->mapToGlobal(form.button->geometry().center());
        QAccessibleInterface* hit = root->childAt(middle.x(), middle.y());
        QVERIFY(!hit || hit->object() == message);
        // A refusal shown over the dialog is read too.
        feedback->showSnackbar("Username", "Username cannot be empty!", Feedback::SnackbarStyle::Error);
        // A snackbar shown over the message can still be reached.
        QVERIFY(reachable(root).contains(feedback->currentSnackbar()));

        feedback->hideProgressDialog();
        message->done(0);
        QVERIFY(feedback->openDialogs().isEmpty());
        seen = reachable(root);
        QVERIFY(seen.contains(form.button));
        QVERIFY(seen.contains(form.input));
        // The root's first child must report index 0, so the child list stays consistent once the
        // dialogs are gone.
        QCOMPARE(root->indexOfChild(root->child(0)), 0);
    }

    // Lists and cards out of sight are not read as showing: a hidden card's rows, a hidden row, the
    // rows of a screen that was left for another one.
    void aScreenReaderHearsOnlyWhatIsShown_data()
    {
        QTest::addColumn<QString>("hiding");
        QTest::newRow("hidden card") << "card";
        QTest::newRow("hidden row") << "row";
        QTest::newRow("screen left") << "screen";
    }
    void aScreenReaderHearsOnlyWhatIsShown()
    {
        QFETCH(QString, hiding);
        auto* screen = new QWidget;
        new QVBoxLayout(screen);
        listOf(screen, "Shown list", {"Shown row"});
        auto* card = new QFrame(screen);
        new QVBoxLayout(card);
        screen->layout()->addWidget(card);
        QListView* hidden = listOf(card, "Hidden list", {"Hidden row", "Kept row"});
        Navigator::instance().push(screen);
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(Navigator::instance().window());
        // Waits until the lists are visible so that the first hearing counts every row.
        QTRY_VERIFY(hidden->isVisible());
        QStringList heard = heardAsShowing(root);
        QVERIFY2(heard.contains("Hidden row") && heard.contains("Shown row"), qPrintable(heard.join('|')));

        if (hiding == "card") {
            card->hide();
        } else if (hiding == "row") {
            // Hides only row 0, "Hidden row". "Kept row" in the same list must still be heard.
            hidden->setRowHidden(0, true);
        } else {
            auto* next = new QWidget;
            new QVBoxLayout(next);
            listOf(next, "Next list", {"Next row"});
            Navigator::instance().push(next);
            // Pushing a second screen hides the first. Only once that is confirmed is the new
            // hearing taken.
            QTRY_VERIFY(!screen->isVisible());
        }
        heard = heardAsShowing(root);
        QVERIFY2(!heard.contains("Hidden row"), qPrintable(heard.join('|')));
        // Each case hears a different set. "row" keeps "Kept row", "card" and "screen" drop it.
        // "screen" also loses "Shown row" and gains "Next row".
        QCOMPARE(heard.contains("Kept row"), hiding == "row");
        QCOMPARE(heard.contains("Shown row"), hiding != "screen");
        QCOMPARE(heard.contains("Next row"), hiding == "screen");
    }

    void screenThatFailsToBuildShowsTheErrorView()
    {
        // The factory throws while building the screen. The navigator must show an ErrorView whose
        // text is "Error: " followed by the exception's message, "boom".
        Navigator::instance().push([]() -> QWidget* { throw std::runtime_error("boom"); });
        auto* view = qobject_cast<ErrorView*>(Navigator::instance().currentScreen());
        QVERIFY(view);
        QCOMPARE(view->findChild<QLabel*>("errorText")->text(), QStringLiteral("Error: boom"));
    }

    void slideEndsOnTheNewScreen()
    {
        auto* next = new QWidget;
        Navigator::instance().push(next, Navigator::Transition::SlideFromRight);
        // The new screen is current at once, before the slide ends. Its position reaches (0, 0)
        // only when the animation finishes, so that check polls.
        QCOMPARE(Navigator::instance().currentScreen(), next);
        QTRY_COMPARE(next->pos(), QPoint(0, 0));
        // Depth 2 counts the blank screen from init plus the one pushed here.
        QCOMPARE(Navigator::instance().depth(), 2);
    }
};

// QTEST_MAIN creates the application and runs each private slot, with init and cleanup around each
// one.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
