#include "controllers/FeeListRead.h"

#include "controllers/ControllerErrors.h"
#include "controllers/AnswerRules.h"
#include "core/Commons.h"
#include "core/Feedback.h"
#include "records/Admin.h"
#include "records/RecordError.h"

#include <exception>

QList<StudentFee> FeeListRead::feeRecords(const ServiceAnswer& answer)
{
    try {
        const QString base = ServiceClient::baseUrl();
        QList<StudentFee> list;
        const QList<QJsonObject> objects = answer.dataObjects();
        list.reserve(objects.size());
        for (const QJsonObject& object : objects)
            list.append(StudentFee::fromJson(object, base));
        return list;
    } catch (const RecordError& error) {
        throw ControllerErrors::reported(error.message());
    } catch (const ServiceError& error) {
        throw ControllerErrors::reported(error.message());
    }
}

QCoro::Task<QList<StudentFee>> FeeListRead::collected(Endpoint endpoint, ServiceClient::Params params)
{
    ServiceAnswer answer;
    try {
        answer = co_await ServiceClient::get(endpoint, std::move(params));
    } catch (const ServiceError& error) {
        throw ControllerErrors::reported(error.message());
    }
    if (answer.status != 200)
        co_return QList<StudentFee>{};
    co_return feeRecords(answer);
}

QCoro::Task<QStringList> FeeListRead::adminNames()
{
    try {
        ServiceClient::Params params{{QStringLiteral("gymId"), Commons::subscriber().id}};
        const ServiceAnswer answer = co_await ServiceClient::get(Endpoint::GetAllAdmins, std::move(params));
        if (answer.status != 200) {
            Feedback::instance().showSnackbar(QStringLiteral("Something went wrong, Failed to load admins"), QString(),
                                              Feedback::SnackbarStyle::Error);
            ControllerErrors::log(QStringLiteral("Failed to load admins"));
            co_return QStringList{};
        }
        if (answer.message() != AnswerRules::fetchedText)
            co_return QStringList{};
        QStringList names;
        for (const Admin& admin : answer.records<Admin>())
            names.append(admin.name.value_or(QString()));
        co_return names;
    } catch (const ServiceError& error) {
        ControllerErrors::log(QStringLiteral("Failed to load admins: ") + error.message());
    } catch (const RecordError& error) {
        ControllerErrors::log(QStringLiteral("Failed to load admins: ") + error.message());
    }
    co_return QStringList{};
}
