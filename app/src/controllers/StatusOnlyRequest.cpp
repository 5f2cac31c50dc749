/*
 * Forwards the request and returns only its HTTP status.
 */
#include "controllers/StatusOnlyRequest.h"

QCoro::Task<int> StatusOnlyRequest::send(Endpoint endpoint, ServiceClient::Params params)
{
    co_return co_await ServiceClient::getStatus(endpoint, std::move(params));
}
