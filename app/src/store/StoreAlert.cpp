/*
 * Each alert is printed through DiagnosticLog, then handed to the static handler if one is set.
 * setHandler swaps the handler and returns the old one.
 */
#include "store/StoreAlert.h"

#include "store/DiagnosticLog.h"

namespace {
StoreAlert::Handler& handler()
{
    static StoreAlert::Handler h;
    return h;
}
} // namespace

StoreAlert::Handler StoreAlert::setHandler(Handler h)
{
    Handler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

void StoreAlert::raise(const QString& message)
{
    DiagnosticLog::print(message);
    if (handler())
        handler()(message);
}
