/*
 * Declares the desk's stock-item endpoints: addRoutes hands the four private handlers to a Router,
 * and each handler takes the request and the gym id and works through the shared service context.
 */
#pragma once

#include "ApiReply.h"

class ApiRequest;
class Router;
class ServiceContext;

// Stock items kept for sale at the desk.
class InventoryApi
{
public:
    explicit InventoryApi(ServiceContext& context);
    void addRoutes(Router& router);

private:
    ApiReply addInventoryItem(const ApiRequest& request, const QString& gymId);
    ApiReply getInventory(const ApiRequest& request, const QString& gymId);
    ApiReply updateInventory(const ApiRequest& request, const QString& gymId);
    ApiReply deleteInventory(const ApiRequest& request, const QString& gymId);

    ServiceContext& m_context;
};
