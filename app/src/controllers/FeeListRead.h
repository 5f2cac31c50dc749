#pragma once

#include "records/StudentFee.h"
#include "service/Endpoint.h"
#include "service/ServiceAnswer.h"
#include "service/ServiceClient.h"

#include <QCoro/QCoroTask>
#include <QList>

// Fee-record reads that take "data" without looking at the message (the month's paid records,
// the daily and monthly collection reports).
class FeeListRead
{
public:
    // "data" as fee records, each carrying the service origin for its photo. A record that cannot
    // be read shows the "Error" dialog with the cause and throws ServiceError: no partial list.
    static QList<StudentFee> feeRecords(const ServiceAnswer& answer);

    // The collection reports' read (the daily and monthly screens and the monthly statistics):
    // 200 gives "data", 404 an empty list; any other status shows "Error" / "Something went
    // wrong!" and throws ReadFailed. A failure below HTTP is reported and thrown as above.
    static QCoro::Task<QList<StudentFee>> collected(Endpoint endpoint, ServiceClient::Params params);

    // A list read's answer (ServiceClient::getList); a failure below HTTP or an unreadable answer
    // is reported and thrown as above. Callers take it as `const ServiceAnswer a = co_await ...`:
    // GCC 12 loses the answer's parsed list when a co_await result is assigned to a variable
    // declared before it.
    static QCoro::Task<ServiceAnswer> listAnswer(Endpoint endpoint, ServiceClient::Params params);
};
