/*
 * Reads fee-record lists from the service. listAnswer fetches the raw answer, and collected picks
 * by status whether to return nothing, throw ReadFailed, or parse. feeRecords turns each "data"
 * object into a StudentFee. Parsing and service errors are rethrown as the value
 * FailureReporter::reported returns.
 */
#include "controllers/FeeListRead.h"

#include "controllers/ReadFailed.h"
#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "records/RecordError.h"

QList<StudentFee> FeeListRead::feeRecords(const ServiceAnswer& answer)
{
    try {
        // Read once, so every record in the list is built with the same service base URL.
        const QString base = ServiceClient::baseUrl();
        QList<StudentFee> list;
        // A throw from any object abandons the partly filled list; nothing partial is returned.
        answer.forEachDataObject(
            [&](const RecordObject& object) { list.append(StudentFee::fromObject(object, base)); });
        return list;
    } catch (const RecordError& error) {
        throw FailureReporter::reported(QStringLiteral("feeRecords"), error.message());
    } catch (const ServiceError& error) {
        throw FailureReporter::reported(QStringLiteral("feeRecords"), error.message());
    }
}

QCoro::Task<ServiceAnswer> FeeListRead::listAnswer(Endpoint endpoint, ServiceClient::Params params)
{
    try {
        co_return co_await ServiceClient::getList(endpoint, std::move(params));
    } catch (const ServiceError& error) {
        throw FailureReporter::reported(QStringLiteral("listAnswer"), error.message());
    }
}

QCoro::Task<QList<StudentFee>> FeeListRead::collected(Endpoint endpoint, ServiceClient::Params params)
{
    const ServiceAnswer answer = co_await listAnswer(endpoint, std::move(params));
    // A 404 means no records for the period, which differs from a failed read.
    if (answer.status == 404)
        co_return QList<StudentFee>{};
    if (answer.status != 200) {
        // Money that could not be read is not a day or month without money.
        Commons::showCommonDialog(QStringLiteral("Error"), QStringLiteral("Something went wrong!"));
        throw ReadFailed();
    }
    co_return feeRecords(answer);
}
