/*
 * Declares the pending-dues endpoints: the constructor keeps a ServiceContext, addRoutes hands the
 * handlers to a Router, and each handler answers one request for one gym id with an ApiReply.
 */
#pragma once

#include "ApiReply.h"

class ApiRequest;
class Router;
class ServiceContext;

// Pending dues: the unpaid parts of fees, open or received.
class PendingDuesApi
{
public:
    explicit PendingDuesApi(ServiceContext& context);
    void addRoutes(Router& router);

private:
    ApiReply getAllPendingofMember(const ApiRequest& request, const QString& gymId);
    ApiReply getPendingofFeeRecord(const ApiRequest& request, const QString& gymId);
    ApiReply getPendingDuesFeeRecords(const ApiRequest& request, const QString& gymId);
    ApiReply getClearPendingDuesRecords(const ApiRequest& request, const QString& gymId);
    ApiReply updatePendingFee(const ApiRequest& request, const QString& gymId);
    ApiReply deletePendingFee(const ApiRequest& request, const QString& gymId);
    ApiReply deleteAllPendingRecord(const ApiRequest& request, const QString& gymId);

    // Held by reference, so the context must outlive this object.
    ServiceContext& m_context;
};
