/*
 * Constructs each handler group over the shared context, then has each one add its endpoints to
 * the router. The handlers capture the groups, which are members here, so they stay valid only
 * while this object lives.
 */
#include "ServiceRoutes.h"

#include "Router.h"

ServiceRoutes::ServiceRoutes(ServiceContext& context, Router& router)
    : m_signIn(context)
    , m_dashboard(context)
    , m_attendance(context)
    , m_members(context)
    , m_fees(context)
    , m_dues(context)
    , m_admins(context)
    , m_expenses(context)
    , m_inventory(context)
    , m_sales(context)
{
    m_signIn.addRoutes(router);
    m_dashboard.addRoutes(router);
    m_attendance.addRoutes(router);
    m_members.addRoutes(router);
    m_fees.addRoutes(router);
    m_dues.addRoutes(router);
    m_admins.addRoutes(router);
    m_expenses.addRoutes(router);
    m_inventory.addRoutes(router);
    m_sales.addRoutes(router);
}
