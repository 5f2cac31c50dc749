// The answer rules shared by the section controllers.

#include "controllers/AnswerRules.h"
#include "core/FailureReporter.h"
#include "core/ProgressWait.h"
#include "records/MonthlyFee.h"
#include "records/RecordError.h"
#include "records/Subscriber.h"
#include "support/FeedbackRecorder.h"

#include <QJsonArray>
#include <QTest>

using Kind = FeedbackRecorder::Kind;
using Style = Feedback::SnackbarStyle;

namespace {

// Builds a service answer from a status and body directly, without any network.
ServiceAnswer answer(int status, const QJsonObject& json)
{
    return {status, json};
}

// The first record carries the standard fee as a number and the second only an id. listRead keeps
// service order, so first() must be the "1500" record.
QJsonArray twoFees()
{
    return {QJsonObject{{"id", "1"}, {"standard_monthly_fee", 1500}}, QJsonObject{{"id", "2"}}};
}

} // namespace

class tst_AnswerRules : public QObject
{
    Q_OBJECT

private slots:
    void listRead_data();
    void listRead();
    void listReadWithStatusField_data();
    void listReadWithStatusField();
    void listReadBadData();
    void write_data();
    void write();
    void signInRead();
    void failureShowsCauseAndLeavesTheIndicatorToItsOwner();
};

// Records come back only for status 200 together with the exact uppercase message. Another message
// on 200, or a 404, gives an empty list with nothing shown. A 500 or 401 gives an empty list and
// shows the notice. The message match is case-sensitive.
void tst_AnswerRules::listRead_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("errorShown");

    QTest::newRow("200 fetched") << 200 << "DATA FETCHED SUCCESSFULLY" << 2 << false;
    QTest::newRow("200 other message") << 200 << "NO DATA" << 0 << false;
    QTest::newRow("200 fetched in other case") << 200 << "Data fetched successfully" << 0 << false;
    QTest::newRow("404") << 404 << "DATA FETCHED SUCCESSFULLY" << 0 << false;
    QTest::newRow("500") << 500 << "Server error" << 0 << true;
    QTest::newRow("401") << 401 << "DATA FETCHED SUCCESSFULLY" << 0 << true;
}

void tst_AnswerRules::listRead()
{
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(int, records);
    QFETCH(bool, errorShown);

    // Each row runs once with a snackbar notice and once with a dialog notice. This checks that
    // the notice is shown exactly as given: kind, title, message and style.
    for (const Notice& notice : {Notice::snackbar("Error", "Something went wrong!", Style::Error),
                                 Notice::dialog("Failed", "Oops!, Something went wrong")}) {
        // A fresh recorder for each notice, so the call count starts at zero on every pass.
        FeedbackRecorder feedback;
        const auto list
            = AnswerRules::listRead<MonthlyFee>(answer(status, {{"message", message}, {"data", twoFees()}}), notice);
        QCOMPARE(list.size(), records);
        if (records)
            QCOMPARE(list.first().standard_monthly_fee, QStringLiteral("1500")); // in order
        QCOMPARE(feedback.calls().size(), errorShown ? 1 : 0);
        if (errorShown) {
            const auto call = feedback.calls().first();
            QCOMPARE(call.kind, notice.kind() == Notice::Kind::Dialog ? Kind::Dialog : Kind::Snackbar);
            QCOMPARE(call.title, notice.title());
            QCOMPARE(call.message, notice.message());
            QCOMPARE(call.style, notice.style());
        }
    }
}

// With StatusField::Required, the body must also carry a status field of 200. An absent field or
// 500 gives an empty list, and with Notice::none() nothing is shown.
void tst_AnswerRules::listReadWithStatusField_data()
{
    QTest::addColumn<QJsonValue>("statusField");
    QTest::addColumn<int>("records");
    QTest::newRow("200") << QJsonValue(200) << 2;
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 0;
    QTest::newRow("500") << QJsonValue(500) << 0;
}

void tst_AnswerRules::listReadWithStatusField()
{
    QFETCH(QJsonValue, statusField);
    QFETCH(int, records);
    FeedbackRecorder feedback;
    QJsonObject json{{"message", "DATA FETCHED SUCCESSFULLY"}, {"data", twoFees()}};
    if (!statusField.isUndefined())
        json.insert("status", statusField);
    QCOMPARE(
        AnswerRules::listRead<MonthlyFee>(answer(200, json), Notice::none(), AnswerRules::StatusField::Required).size(),
        records);
    QVERIFY(feedback.calls().isEmpty());
}

// Data that is not an array throws ServiceError. A record that fails conversion, such as a numeric
// id, throws RecordError out of listRead instead of yielding an empty list.
void tst_AnswerRules::listReadBadData()
{
    FeedbackRecorder feedback;
    const QJsonObject notList{{"message", "DATA FETCHED SUCCESSFULLY"}, {"data", "x"}};
    QVERIFY_THROWS_EXCEPTION(ServiceError, AnswerRules::listRead<MonthlyFee>(answer(200, notList), Notice::none()));
    const QJsonObject wrongKind{{"message", "DATA FETCHED SUCCESSFULLY"}, {"data", QJsonArray{QJsonObject{{"id", 7}}}}};
    QVERIFY_THROWS_EXCEPTION(RecordError, AnswerRules::listRead<Subscriber>(answer(200, wrongKind), Notice::none()));
}

// Success needs status 200 and a message in the given list. Any other or missing message on 200
// gives OtherMessage. Any non-200 status gives Failure, even with a success text.
void tst_AnswerRules::write_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonValue>("message");
    QTest::addColumn<AnswerRules::WriteOutcome>("outcome");

    using W = AnswerRules::WriteOutcome;
    QTest::newRow("success text") << 200 << QJsonValue("Fee Successfully added") << W::Success;
    QTest::newRow("second success text") << 200 << QJsonValue("Fee Successfully updated") << W::Success;
    QTest::newRow("another text") << 200 << QJsonValue("Fee Already Paid") << W::OtherMessage;
    QTest::newRow("no message") << 200 << QJsonValue(QJsonValue::Undefined) << W::OtherMessage;
    QTest::newRow("success text, 500") << 500 << QJsonValue("Fee Successfully added") << W::Failure;
    QTest::newRow("404") << 404 << QJsonValue("x") << W::Failure;
}

void tst_AnswerRules::write()
{
    QFETCH(int, status);
    QFETCH(QJsonValue, message);
    QFETCH(AnswerRules::WriteOutcome, outcome);
    QJsonObject json;
    if (!message.isUndefined())
        json.insert("message", message);
    QCOMPARE(AnswerRules::write(answer(status, json), {"Fee Successfully updated", "Fee Successfully added"}), outcome);
}

// A 401 is refused even when data is present, and a 200 without data gives NoData. With data, only
// the first element becomes the account. An empty array, null data or a non-object element throws
// ServiceError.
void tst_AnswerRules::signInRead()
{
    using S = AnswerRules::SignInOutcome;
    const QJsonObject account{{"id", "7"}};
    QCOMPARE(AnswerRules::signInRead(answer(401, {{"data", QJsonArray{account}}})).outcome, S::Refused);
    QCOMPARE(AnswerRules::signInRead(answer(200, {{"message", "x"}})).outcome, S::NoData);
    const auto read = AnswerRules::signInRead(answer(200, {{"data", QJsonArray{account, QJsonObject{}}}}));
    QCOMPARE(read.outcome, S::Account);
    QCOMPARE(read.account, account);
    QVERIFY_THROWS_EXCEPTION(ServiceError, AnswerRules::signInRead(answer(200, {{"data", QJsonArray{}}})));
    QVERIFY_THROWS_EXCEPTION(ServiceError, AnswerRules::signInRead(answer(200, {{"data", QJsonValue()}})));
    QVERIFY_THROWS_EXCEPTION(ServiceError, AnswerRules::signInRead(answer(200, {{"data", QJsonArray{1}}})));
}

// Reporting a failure shows the error's own text in an "Error" dialog but leaves the progress
// indicator open. Only closing the ProgressWait that opened it hides it, exactly once.
void tst_AnswerRules::failureShowsCauseAndLeavesTheIndicatorToItsOwner()
{
    FeedbackRecorder feedback;
    ProgressWait request;
    FailureReporter::report("test", ServiceError("Connection refused"));
    // The wait that opened the indicator is the one that closes it.
    QVERIFY(feedback.isProgressDialogOpen());
    request.close();
    QVERIFY(!feedback.isProgressDialogOpen());
    QCOMPARE(feedback.calls(Kind::ProgressHidden).size(), 1);
    QCOMPARE(feedback.dialogs().size(), 1);
    QCOMPARE(feedback.dialogs().first().title, QStringLiteral("Error"));
    QCOMPARE(feedback.dialogs().first().message, QStringLiteral("Connection refused"));
}

QTEST_GUILESS_MAIN(tst_AnswerRules)
#include "tst_answerrules.moc"
