#include "controllers/FeeListRead.h"

#include "controllers/ControllerErrors.h"
#include "records/RecordError.h"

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
