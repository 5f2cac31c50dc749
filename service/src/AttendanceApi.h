#pragma once

#include "ApiReply.h"

class ApiRequest;
class Router;
class ServiceContext;

// Marking attendance (refused when the fee is due) and the attendance reads.
class AttendanceApi
{
public:
    explicit AttendanceApi(ServiceContext& context);
    void addRoutes(Router& router);

private:
    ApiReply markStudentAttendance(const ApiRequest& request, const QString& gymId);
    ApiReply getUpComingFeeDate(const ApiRequest& request, const QString& gymId);
    ApiReply getAttendanceByMonth(const ApiRequest& request, const QString& gymId);
    ApiReply getAttendanceByDate(const ApiRequest& request, const QString& gymId);

    ServiceContext& m_context;
};
