#pragma once

#include "ApiReply.h"

class ApiRequest;
class Router;
class ServiceContext;

// Member list, registration (with photo, first fee and pending due), editing and deletion.
class MembersApi
{
public:
    explicit MembersApi(ServiceContext& context);
    void addRoutes(Router& router);

private:
    ApiReply getAllStudents(const ApiRequest& request, const QString& gymId);
    ApiReply addStudent(const ApiRequest& request, const QString& gymId);
    ApiReply editStudent(const ApiRequest& request, const QString& gymId);
    ApiReply deleteStudent(const ApiRequest& request, const QString& gymId);

    ServiceContext& m_context;
};
