#include "controllers/AnswerRules.h"

AnswerRules::ListOutcome AnswerRules::judgeList(const ServiceAnswer& answer, StatusField statusField)
{
    if (answer.status == 200) {
        const bool statusFieldOk
            = statusField == StatusField::Ignored || answer.json.value(QLatin1String("status")).toInt(-1) == 200;
        return answer.isSuccess({fetchedText}) && statusFieldOk ? ListOutcome::Records : ListOutcome::Empty;
    }
    if (answer.status == 404)
        return ListOutcome::Empty;
    return ListOutcome::Error;
}

AnswerRules::WriteOutcome AnswerRules::write(const ServiceAnswer& answer, const QStringList& successTexts)
{
    if (!answer.isOk())
        return WriteOutcome::Failure;
    return answer.isSuccess(successTexts) ? WriteOutcome::Success : WriteOutcome::OtherMessage;
}

AnswerRules::SignIn AnswerRules::signInRead(const ServiceAnswer& answer)
{
    if (!answer.isOk())
        return {SignInOutcome::Refused, {}};
    if (!answer.hasData())
        return {SignInOutcome::NoData, {}};
    return {SignInOutcome::Account, answer.firstDataObject()};
}
