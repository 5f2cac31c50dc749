/*
 * Keeps the adapter registry, the open boxes and their folder in one process-wide State. open
 * first closes whatever was open, registers the adapters and then opens each box in boxNames
 * order. Any BoxError closes every box already opened, so the store is never left half open. box
 * finds an open box by name, and registry hands out the shared adapters.
 */
#include "store/LocalStore.h"

#include "store/AdminAdapter.h"
#include "store/BoxError.h"
#include "store/MonthlyFeeAdapter.h"
#include "store/NotificationCountAdapter.h"
#include "store/SettingsAdapter.h"
#include "store/SubscriberAdapter.h"

#include <QDir>
#include <QStandardPaths>

#include <memory>
#include <vector>

namespace {
struct State
{
    AdapterRegistry registry;
    std::vector<std::unique_ptr<Box>> boxes;
    QString directory;
};

State& state()
{
    static State s;
    return s;
}
} // namespace

const QStringList& LocalStore::boxNames()
{
    static const QStringList names{QStringLiteral("subscribers"), QStringLiteral("admins"),
                                   QStringLiteral("monthly_fee"), QStringLiteral("notifications_count"),
                                   QStringLiteral("settings")};
    return names;
}

QString LocalStore::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void LocalStore::registerRecordAdapters(AdapterRegistry& registry)
{
    registry.registerAdapter(std::make_shared<SubscriberAdapter>());
    registry.registerAdapter(std::make_shared<AdminAdapter>());
    registry.registerAdapter(std::make_shared<MonthlyFeeAdapter>());
    registry.registerAdapter(std::make_shared<NotificationCountAdapter>());
    registry.registerAdapter(std::make_shared<SettingsAdapter>());
}

QString LocalStore::open(const QString& directory)
{
    close();
    QString dir = QDir::fromNativeSeparators(directory);
    // Trailing slashes are trimmed but a lone "/" is kept, e.g. "C:/data//" becomes "C:/data".
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    if (dir.isEmpty())
        return QStringLiteral("No folder for the local boxes.");
    if (!QDir().mkpath(dir))
        return QStringLiteral("Cannot create the folder %1 for the local boxes.").arg(QDir::toNativeSeparators(dir));

    State& s = state();
    try {
        registerRecordAdapters(s.registry);
        for (const QString& name : boxNames()) {
            // A box is pushed only after its open succeeded, so close() on failure releases
            // exactly the boxes that opened; a failing box is freed with its unique_ptr.
            auto box = std::make_unique<Box>(name, s.registry);
            box->open(dir);
            s.boxes.push_back(std::move(box));
        }
    } catch (const BoxError& e) {
        close();
        // Locked is told apart so the caller can recognise a second running instance from the
        // returned text.
        if (e.kind() == BoxError::Kind::Locked)
            return QStringLiteral("Zentara is already running: another process holds the boxes in %1.")
                .arg(QDir::toNativeSeparators(dir));
        return QStringLiteral("Cannot open the local boxes in %1: %2").arg(QDir::toNativeSeparators(dir), e.message());
    }
    // Set only on success; close() at the top of open already cleared it.
    s.directory = dir;
    return QString();
}

void LocalStore::close()
{
    State& s = state();
    // Closed in reverse order of opening.
    while (!s.boxes.empty())
        s.boxes.pop_back();
    s.directory.clear();
}

bool LocalStore::isOpen()
{
    // Open means at least one box is held, and open either keeps all five or none.
    return !state().boxes.empty();
}

QString LocalStore::directory()
{
    return state().directory;
}

Box* LocalStore::box(const QString& name)
{
    // A linear search over the open boxes that needs an exact name match, e.g. "settings".
    for (const auto& box : state().boxes)
        if (box->name() == name)
            return box.get();
    return nullptr;
}

const AdapterRegistry& LocalStore::registry()
{
    return state().registry;
}
