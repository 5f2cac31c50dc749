#pragma once

#include "ApiReply.h"

class ApiRequest;
class Router;
class ServiceContext;

// Gym account sign-in with its fee schedule, and admin sign-in.
class SignInApi
{
public:
    explicit SignInApi(ServiceContext& context);
    void addRoutes(Router& router);

private:
    ApiReply zentaraLogin(const ApiRequest& request, const QString& gymId);
    ApiReply getGymFeeInfo(const ApiRequest& request, const QString& gymId);
    ApiReply adminLogin(const ApiRequest& request, const QString& gymId);

    ServiceContext& m_context;
};
