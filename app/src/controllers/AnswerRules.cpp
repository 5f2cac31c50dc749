/*
 * Sorts service answers into list, write and sign-in outcomes. judgeList is the single list
 * verdict; holdsRecords and holdsReportedRecords only add showing the notice and, for the reported
 * form, throwing.
 */
#include "controllers/AnswerRules.h"

AnswerRules::ListOutcome AnswerRules::judgeList(const ServiceAnswer& answer, StatusField statusField)
{
    if (answer.status == 200) {
        // toInt(-1) makes a missing body "status" fail the Required check. For example, 200 with
        // "DATA FETCHED SUCCESSFULLY" but a body status of 500 gives Empty, not Records.
        const bool statusFieldOk
            = statusField == StatusField::Ignored || answer.json.value(QLatin1String("status")).toInt(-1) == 200;
        return answer.isSuccess({fetchedText}) && statusFieldOk ? ListOutcome::Records : ListOutcome::Empty;
    }
    if (answer.status == 404)
        return ListOutcome::Empty;
    return ListOutcome::Error;
}

bool AnswerRules::holdsRecords(const ServiceAnswer& answer, const Notice& onError, StatusField statusField)
{
    const ListOutcome outcome = judgeList(answer, statusField);
    if (outcome == ListOutcome::Error)
        onError.show();
    return outcome == ListOutcome::Records;
}

bool AnswerRules::holdsReportedRecords(const ServiceAnswer& answer, const Notice& onError, StatusField statusField)
{
    // An Error outcome shows the notice and throws. Any other outcome goes on to holdsRecords,
    // which judges again but cannot show the notice a second time.
    if (judgeList(answer, statusField) == ListOutcome::Error) {
        onError.show();
        throw ReadFailed();
    }
    return holdsRecords(answer, onError, statusField);
}

AnswerRules::WriteOutcome AnswerRules::write(const ServiceAnswer& answer, const QStringList& successTexts)
{
    if (!answer.isOk())
        return WriteOutcome::Failure;
    return answer.isSuccess(successTexts) ? WriteOutcome::Success : WriteOutcome::OtherMessage;
}

AnswerRules::SignIn AnswerRules::signInRead(const ServiceAnswer& answer)
{
    // Refusal is decided before "data" is looked at, so a non-200 answer never counts as NoData.
    if (!answer.isOk())
        return {SignInOutcome::Refused, {}};
    if (!answer.hasData())
        return {SignInOutcome::NoData, {}};
    return {SignInOutcome::Account, answer.firstDataObject()};
}
