// The progress indicator belongs to whoever opened it: a wait held across a request puts it up,
// and it goes down once, when the last wait holding it closes, on every path out.
#include "core/ProgressWait.h"
#include "support/FeedbackRecorder.h"
#include "support/IndicatorTrail.h"
#include "support/SyncWait.h"

#include <QCoro/QCoroTimer>
#include <QObject>
#include <QTest>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using Scenario = std::function<void(FeedbackRecorder&)>;

// Shows a result dialog through the installed Feedback. The scenarios call it after closing their
// wait, so the recorded order shows whether the indicator went down before the outcome appeared.
void showOutcome()
{
    Feedback::instance().showCommonDialog(QStringLiteral("Outcome"), QStringLiteral("done"));
}

// An object that holds a wait for as long as it lives (a screen or controller mid-request).
class WaitingOwner : public QObject
{
public:
    // As a member, the wait ends when its owner is destroyed, which the "owner destroyed mid-wait"
    // row relies on.
    ProgressWait wait;
};

// The wait lives in the coroutine frame, so the throw after the sleep unwinds it. The indicator
// must go down before the exception reaches syncWait.
QCoro::Task<int> requestThatThrows()
{
    ProgressWait wait;
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    throw std::runtime_error("no answer");
}

// Taking the wait by value moves it into the coroutine frame, so the indicator stays up across the
// suspension until this coroutine closes it.
QCoro::Task<int> requestThatHandsItsWaitOn(ProgressWait wait)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    wait.close();
    showOutcome();
    co_return 1;
}

} // namespace

// Registers the std::function type so it can be a QTest column.
Q_DECLARE_METATYPE(Scenario)

class tst_ProgressWait : public QObject
{
    Q_OBJECT

private slots:
    // Each row runs one scenario against a fresh FeedbackRecorder. The test checks that hides
    // equal shows, both at the count in the opened column.
    void everyPathClosesOnce_data()
    {
        QTest::addColumn<Scenario>("scenario");
        // How many times the indicator went up (and down again).
        QTest::addColumn<int>("opened");

        QTest::newRow("closed before the outcome") << Scenario([](FeedbackRecorder&) {
            ProgressWait wait;
            wait.close();
            showOutcome();
            wait.close(); // twice is harmless
        }) << 1;
        QTest::newRow("scope ends") << Scenario([](FeedbackRecorder&) { ProgressWait wait; }) << 1;
        QTest::newRow("exception thrown") << Scenario([](FeedbackRecorder&) {
            try {
                ProgressWait wait;
                throw std::runtime_error("no answer");
            } catch (const std::exception&) {
                showOutcome();
            }
        }) << 1;
        QTest::newRow("early return") << Scenario([](FeedbackRecorder&) {
            const auto send = [](bool valid) {
                ProgressWait wait;
                if (!valid)
                    return;
                wait.close();
                showOutcome();
            };
            send(false);
        }) << 1;
        // Nested waits share one indicator: it goes up with the first wait and down only when the
        // last open wait closes, whichever order they close in.
        QTest::newRow("nested, inner closes first") << Scenario([](FeedbackRecorder& f) {
            ProgressWait outer;
            {
                ProgressWait inner;
                inner.close();
                QVERIFY(f.isProgressDialogOpen()); // still the outer one's
            }
            QVERIFY(f.isProgressDialogOpen());
        }) << 1;
        QTest::newRow("nested, outer closes first") << Scenario([](FeedbackRecorder& f) {
            ProgressWait outer;
            ProgressWait inner;
            outer.close();
            QVERIFY(f.isProgressDialogOpen()); // the inner one still waits
            inner.close();
            QVERIFY(!f.isProgressDialogOpen());
        }) << 1;
        // A moved-from wait holds nothing, so closing it neither hides the indicator nor counts as
        // a second close.
        QTest::newRow("handed on") << Scenario([](FeedbackRecorder& f) {
            ProgressWait first;
            ProgressWait taken = std::move(first);
            first.close(); // holds nothing any more
            QVERIFY(f.isProgressDialogOpen());
            QVERIFY(!first.isOpen());
            QVERIFY(taken.isOpen());
        }) << 1;
        // Move-assigning over an open wait lets go of what the target held without taking the
        // indicator down, because the moved-in wait still holds it. The result is one show and one
        // hide.
        QTest::newRow("moved over an open wait") << Scenario([](FeedbackRecorder& f) {
            ProgressWait kept;
            ProgressWait replaced;
            replaced = std::move(kept); // the replaced wait lets go, the moved one still holds
            QVERIFY(f.isProgressDialogOpen());
            replaced.close();
            QVERIFY(!f.isProgressDialogOpen());
        }) << 1;
        QTest::newRow("owner destroyed mid-wait") << Scenario([](FeedbackRecorder& f) {
            auto owner = std::make_unique<WaitingOwner>();
            QVERIFY(f.isProgressDialogOpen());
            owner.reset();
            QVERIFY(!f.isProgressDialogOpen());
        }) << 1;
        QTest::newRow("coroutine throws across its wait") << Scenario([](FeedbackRecorder& f) {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, syncWait(requestThatThrows()));
            QVERIFY(!f.isProgressDialogOpen());
        }) << 1;
        QTest::newRow("coroutine takes the caller's wait") << Scenario([](FeedbackRecorder& f) {
            ProgressWait wait;
            QCOMPARE(syncWait(requestThatHandsItsWaitOn(std::move(wait))), 1);
            QVERIFY(!f.isProgressDialogOpen());
        }) << 1;
        // Two waits one after the other each raise and lower the indicator, so the expected count
        // here is 2.
        QTest::newRow("two in turn") << Scenario([](FeedbackRecorder&) {
            {
                ProgressWait first;
            }
            {
                ProgressWait second;
            }
        }) << 2;
    }
    void everyPathClosesOnce()
    {
        QFETCH(Scenario, scenario);
        QFETCH(int, opened);
        FeedbackRecorder feedback;
        scenario(feedback);
        // A failed QVERIFY inside the scenario returns only from the lambda, so the failure flag
        // is checked here before the trail is compared.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(indicatorSlips(feedback), QStringList());
        QCOMPARE(feedback.calls(FeedbackRecorder::Kind::ProgressShown).size(), opened);
        QCOMPARE(feedback.calls(FeedbackRecorder::Kind::ProgressHidden).size(), opened);
        QVERIFY(!ProgressWait::anyOpen());
    }

    // A wait opened under a FeedbackRecorder that then goes away must not count as open under the
    // next one. The fresh wait must raise the indicator on the second recorder, and closing the
    // stale wait afterwards must not add a hide there.
    void aWaitOutlivingItsFeedbackLeavesTheNextAlone()
    {
        auto first = std::make_unique<FeedbackRecorder>();
        ProgressWait stale;
        first.reset();
        FeedbackRecorder second;
        QVERIFY(!ProgressWait::anyOpen());
        {
            ProgressWait fresh;
            QVERIFY(second.isProgressDialogOpen());
        }
        stale.close();
        QCOMPARE(indicatorSlips(second), QStringList());
        QCOMPARE(second.calls(FeedbackRecorder::Kind::ProgressShown).size(), 1);
        QCOMPARE(second.calls(FeedbackRecorder::Kind::ProgressHidden).size(), 1);
    }

    void theTrailNamesEachSlip()
    {
        // The checker the request tests rely on sees the faults it is there for.
        FeedbackRecorder feedback;
        // These calls make three slips in order: a hide before any show, a second show, and a
        // snackbar while the indicator is up. Ending with it still up adds "left up".
        feedback.hideProgressDialog();
        feedback.showProgressDialog();
        feedback.showProgressDialog();
        feedback.showSnackbar(QStringLiteral("Deleted"), QString(), Feedback::SnackbarStyle::Success);
        QCOMPARE(indicatorSlips(feedback),
                 (QStringList{QStringLiteral("closed while down"), QStringLiteral("opened while up"),
                              QStringLiteral("\"Deleted\" shown under the indicator"), QStringLiteral("left up")}));
    }
};

QTEST_GUILESS_MAIN(tst_ProgressWait)
#include "tst_progresswait.moc"
