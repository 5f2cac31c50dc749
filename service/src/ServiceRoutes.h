#pragma once

#include "AdminsApi.h"
#include "AttendanceApi.h"
#include "DashboardApi.h"
#include "ExpensesApi.h"
#include "FeesApi.h"
#include "InventoryApi.h"
#include "MembersApi.h"
#include "PendingDuesApi.h"
#include "SalesApi.h"
#include "SignInApi.h"

class Router;
class ServiceContext;

// Every endpoint of the service added to one router, with the handler groups that answer them
// (which live as long as this does).
class ServiceRoutes
{
public:
    ServiceRoutes(ServiceContext& context, Router& router);

private:
    SignInApi m_signIn;
    DashboardApi m_dashboard;
    AttendanceApi m_attendance;
    MembersApi m_members;
    FeesApi m_fees;
    PendingDuesApi m_dues;
    AdminsApi m_admins;
    ExpensesApi m_expenses;
    InventoryApi m_inventory;
    SalesApi m_sales;
};
