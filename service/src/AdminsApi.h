/*
 * Declares the admin-account handlers. The object keeps a reference to the context, which must
 * outlive it, and addRoutes() binds the four private handlers to a router.
 */
#pragma once

#include "ApiReply.h"

class ApiRequest;
class Router;
class ServiceContext;

// The gym's staff accounts and the super-admin's own credentials.
class AdminsApi
{
public:
    explicit AdminsApi(ServiceContext& context);
    void addRoutes(Router& router);

private:
    ApiReply getAllAdmins(const ApiRequest& request, const QString& gymId);
    ApiReply addAdmin(const ApiRequest& request, const QString& gymId);
    ApiReply deleteAdmin(const ApiRequest& request, const QString& gymId);
    ApiReply updateSuperAdminLogin(const ApiRequest& request, const QString& gymId);

    ServiceContext& m_context;
};
