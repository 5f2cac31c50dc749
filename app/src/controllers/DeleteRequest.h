#pragma once

#include "service/Endpoint.h"

#include <QCoro/QCoroTask>
#include <QString>

// A record's deletion by its id (an expense, a stock item, a sale), sent with the gym's id: holds
// the progress indicator until the answer arrives. "done" when the service answers 200 with
// `deletedText`, "failed" for anything else (a refusal is not reported); a request without a
// readable answer shows "Error" with the cause and gives "failed".
class DeleteRequest
{
public:
    static QCoro::Task<QString> send(Endpoint endpoint, QString id, QString deletedText);
};
