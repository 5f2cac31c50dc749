// A change that cannot be undone is asked about first: the caller acts only on a yes given while
// the screen that asked is still there.
#include "core/ConfirmThenAct.h"
#include "support/FeedbackRecorder.h"
#include "support/SyncWait.h"

#include <QCoro/QCoroTimer>
#include <QTest>

#include <chrono>

// Registers the enum with the meta-type system so it can be a QTest data column and be read with
// QFETCH.
Q_DECLARE_METATYPE(ConfirmThenAct::TapOutside)

namespace {

// Says yes to every question, a moment after it was asked (as an operator would).
class LateYes final : public Feedback
{
public:
    // Installing itself in the constructor and clearing the install in the destructor ties the
    // global Feedback to this object's lifetime.
    LateYes() { Feedback::install(this); }
    ~LateYes() override { Feedback::install(nullptr); }
    void showCommonDialog(const QString&, const QString&) override {}
    void showSnackbar(const QString&, const QString&, SnackbarStyle) override {}
    void showProgressDialog() override {}
    void hideProgressDialog() override {}
    bool isProgressDialogOpen() const override { return false; }
    // The one-millisecond sleep makes the answer arrive only after control has gone back to the
    // caller, which leaves time for the asking screen to be deleted first.
    QCoro::Task<bool> confirm(Confirmation) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        co_return true;
    }
    QCoro::Task<void> showRecordDialog(RecordDialog) override { co_return; }
};

} // namespace

class tst_ConfirmThenAct : public QObject
{
    Q_OBJECT

private slots:
    // Four rows cross each answer with whether an asking object is passed. In every row the
    // outcome must equal the answer, so a null asker is not in itself a no.
    void aYesIsTheOnlyGoAhead_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("withAsker");
        QTest::newRow("declined") << false << false;
        QTest::newRow("confirmed") << true << false;
        QTest::newRow("declined, asker there") << false << true;
        QTest::newRow("confirmed, asker there") << true << true;
    }
    void aYesIsTheOnlyGoAhead()
    {
        QFETCH(bool, answer);
        QFETCH(bool, withAsker);
        FeedbackRecorder feedback;
        feedback.queueConfirmAnswers({answer});
        QObject screen;
        const Feedback::Confirmation question = ConfirmThenAct::deletion(
            QStringLiteral("Delete Sale Record?"), QStringLiteral("Sure?"), ConfirmThenAct::TapOutside::Cancels);
        // syncWait runs the coroutine to its end. confirmed must ask Feedback exactly once, using
        // the title and message that were given to deletion.
        QCOMPARE(syncWait(ConfirmThenAct::confirmed(question, withAsker ? &screen : nullptr)), answer);
        const QList<FeedbackRecorder::Call> asked = feedback.calls(FeedbackRecorder::Kind::Confirm);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().title, QStringLiteral("Delete Sale Record?"));
        QCOMPARE(asked.first().message, QStringLiteral("Sure?"));
    }

    // Leaving the confirm text out must give "Delete", and a given text is shown as it stands. In
    // every row the cancel text is "Cancel" and the question is marked destructive.
    void aDeletionAsksWithARedButton_data()
    {
        using Tap = ConfirmThenAct::TapOutside;
        QTest::addColumn<Tap>("tap");
        QTest::addColumn<QString>("confirmText");
        QTest::addColumn<QString>("shownConfirmText");
        QTest::newRow("tap beside cancels") << Tap::Cancels << QString() << "Delete";
        QTest::newRow("tap beside ignored") << Tap::Ignored << QString() << "Delete";
        QTest::newRow("own confirm text") << Tap::Ignored << "Confirm"
                                          << "Confirm";
    }
    void aDeletionAsksWithARedButton()
    {
        QFETCH(ConfirmThenAct::TapOutside, tap);
        QFETCH(QString, confirmText);
        // isNull, not isEmpty, picks the call: rows holding QString() call deletion without the
        // fourth argument, so the default confirm text is what gets checked.
        const Feedback::Confirmation question = confirmText.isNull()
            ? ConfirmThenAct::deletion(QStringLiteral("T"), QStringLiteral("M"), tap)
            : ConfirmThenAct::deletion(QStringLiteral("T"), QStringLiteral("M"), tap, confirmText);
        QTEST(question.confirmText, "shownConfirmText");
        QCOMPARE(question.cancelText, QStringLiteral("Cancel"));
        QVERIFY(question.destructive);
        // Of the two TapOutside values, only Cancels lets a tap beside the dialog close it.
        QCOMPARE(question.closesOnTapOutside, tap == ConfirmThenAct::TapOutside::Cancels);
    }

    // A yes that comes once the screen has gone must not start the deletion: nobody would see
    // what became of it.
    void anAskerGoneBeforeTheAnswerIsANo()
    {
        LateYes feedback;
        auto* screen = new QObject;
        const Feedback::Confirmation question
            = ConfirmThenAct::deletion(QStringLiteral("T"), QStringLiteral("M"), ConfirmThenAct::TapOutside::Cancels);
        // The task starts before the screen is deleted, and LateYes answers only after its sleep.
        // So the yes reaches a confirmation whose asker is already gone, and the result must be
        // false.
        QCoro::Task<bool> asked = ConfirmThenAct::confirmed(question, screen);
        delete screen;
        QVERIFY(!syncWait(std::move(asked)));
    }
};

QTEST_GUILESS_MAIN(tst_ConfirmThenAct)
#include "tst_confirmthenact.moc"
