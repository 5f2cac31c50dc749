// A change that cannot be undone is asked about first, and nothing is done unless the operator
// says yes.
#include "core/ConfirmThenAct.h"
#include "support/FeedbackRecorder.h"
#include "support/SyncWait.h"

#include <QCoro/QCoroTimer>
#include <QTest>

#include <chrono>

namespace {

// Says yes to every question, a moment after it was asked (as an operator would).
class LateYes final : public Feedback
{
public:
    LateYes() { Feedback::install(this); }
    ~LateYes() override { Feedback::install(nullptr); }
    void showCommonDialog(const QString&, const QString&) override {}
    void showSnackbar(const QString&, const QString&, SnackbarStyle) override {}
    void showProgressDialog() override {}
    void hideProgressDialog() override {}
    bool isProgressDialogOpen() const override { return false; }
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
    void actsOnlyWhenConfirmed_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("actAnswer");
        QTest::addColumn<bool>("result");
        QTest::newRow("declined") << false << true << false;
        QTest::newRow("confirmed, done") << true << true << true;
        QTest::newRow("confirmed, refused") << true << false << false;
    }
    void actsOnlyWhenConfirmed()
    {
        QFETCH(bool, confirmed);
        QFETCH(bool, actAnswer);
        FeedbackRecorder feedback;
        feedback.queueConfirmAnswers({confirmed});
        int acted = 0;
        const bool result = syncWait(ConfirmThenAct::run(
            ConfirmThenAct::deletion(QStringLiteral("Delete Sale Record?"), QStringLiteral("Sure?")),
            [&]() -> QCoro::Task<bool> {
                ++acted;
                co_return actAnswer;
            }));
        QTEST(result, "result");
        QCOMPARE(acted, confirmed ? 1 : 0);
        QCOMPARE(feedback.calls(FeedbackRecorder::Kind::Confirm).size(), 1);
        QCOMPARE(feedback.calls().first().title, QStringLiteral("Delete Sale Record?"));
    }

    void aDeletionAsksWithARedDelete()
    {
        const Feedback::Confirmation tapToCancel = ConfirmThenAct::deletion(QStringLiteral("T"), QStringLiteral("M"));
        QCOMPARE(tapToCancel.confirmText, QStringLiteral("Delete"));
        QCOMPARE(tapToCancel.cancelText, QStringLiteral("Cancel"));
        QVERIFY(tapToCancel.destructive);
        QVERIFY(tapToCancel.closesOnTapOutside);
        QVERIFY(!ConfirmThenAct::deletion(QStringLiteral("T"), QStringLiteral("M"), false).closesOnTapOutside);
    }

    void anOwnerGoneBeforeTheAnswerStopsTheAction()
    {
        LateYes feedback;
        auto* screen = new QObject;
        int acted = 0;
        // The question is answered only once the screen is gone.
        QCoro::Task<bool> asked = ConfirmThenAct::run(
            ConfirmThenAct::deletion(QStringLiteral("T"), QStringLiteral("M")),
            [&]() -> QCoro::Task<bool> {
                ++acted;
                co_return true;
            },
            screen);
        delete screen;
        QVERIFY(!syncWait(std::move(asked)));
        QCOMPARE(acted, 0);
    }
};

QTEST_GUILESS_MAIN(tst_ConfirmThenAct)
#include "tst_confirmthenact.moc"
