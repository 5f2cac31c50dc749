/*
 * Declares the fee handlers. Each takes the request and the gym id it is for and returns an
 * ApiReply, and none holds state of its own beyond the ServiceContext reference they all share.
 */
#pragma once

#include "ApiReply.h"

class ApiRequest;
class Router;
class ServiceContext;

// Taking fees, the fee record reads and collection reports, the fee schedule
// and a member's next fee date.
class FeesApi
{
public:
    explicit FeesApi(ServiceContext& context);
    void addRoutes(Router& router);

private:
    ApiReply addFee(const ApiRequest& request, const QString& gymId);
    ApiReply getStudentFeeRecords(const ApiRequest& request, const QString& gymId);
    ApiReply getFeeRecordByMonth(const ApiRequest& request, const QString& gymId);
    ApiReply getDailyCollectedFeeRecords(const ApiRequest& request, const QString& gymId);
    ApiReply getMonthlyCollectedFeeRecords(const ApiRequest& request, const QString& gymId);
    ApiReply getTodayFeePayingStudents(const ApiRequest& request, const QString& gymId);
    ApiReply updateGymFee(const ApiRequest& request, const QString& gymId);
    ApiReply updateUpComingFeeDate(const ApiRequest& request, const QString& gymId);

    // Held by reference, so the context must outlive this object.
    ServiceContext& m_context;
};
