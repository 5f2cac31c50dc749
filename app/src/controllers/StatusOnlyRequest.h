#pragma once

#include "service/Endpoint.h"
#include "service/ServiceClient.h"

#include <QCoro/QCoroTask>

// A GET whose answer is judged by its HTTP status alone (the member deletion): the body is never
// read, so a 200 with an empty or non-JSON body still counts as done.
class StatusOnlyRequest
{
public:
    // The answer's status. Throws ServiceError when no HTTP answer arrives.
    static QCoro::Task<int> send(Endpoint endpoint, ServiceClient::Params params);
};
