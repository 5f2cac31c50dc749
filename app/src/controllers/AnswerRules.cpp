#include "controllers/AnswerRules.h"

#include "core/Feedback.h"
#include "records/RecordError.h"
#include "service/ServiceError.h"
#include "store/DiagnosticLog.h"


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

QString AnswerRules::causeText(const std::exception& error)
{
    if (const auto* service = dynamic_cast<const ServiceError*>(&error))
        return service->message();
    if (const auto* record = dynamic_cast<const RecordError*>(&error))
        return record->message();
    return QString::fromUtf8(error.what());
}

void AnswerRules::logFailure(const QString& operation, const std::exception& error)
{
    DiagnosticLog::print(operation + QStringLiteral(": ") + causeText(error));
}

void AnswerRules::reportFailure(const QString& operation, const std::exception& error)
{
    logFailure(operation, error);
    Feedback::instance().hideProgressDialog();
    Feedback::instance().showCommonDialog(QStringLiteral("Error"), causeText(error));
}
