#include "core/AppConfig.h"
#include "core/Commons.h"
#include "service/ServiceClient.h"
#include "store/LocalStore.h"
#include "store/StoreAlert.h"
#include "ui/shell/Theme.h"
#include "ui/startup/MyApp.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zentara"));
    QApplication::setOrganizationName(QStringLiteral("Zentara"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zentara"));
    // The installed desktop entry's name: desktops find the window's icon and menu entry by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("app.zentara.Zentara"));
    Theme::install(app);

    const AppConfig config = AppConfig::load(QApplication::arguments());
    AppConfig::setCurrent(config);
    ServiceClient::setBaseUrl(config.baseUrl);
    ServiceClient::setDeskKey(config.deskKey);

    // Without its boxes the program cannot know who is signed in: say why and stop, writing nothing.
    const QString storeError = LocalStore::open(config.dataDir);
    if (!storeError.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(storeError));
        QMessageBox::critical(nullptr, QStringLiteral("Zentara"), storeError);
        return 1;
    }

    // A box that can no longer be written, and every change refused because of it, is told to
    // the person at the desk, not only printed.
    StoreAlert::setHandler([](const QString& message) { Commons::showCommonDialog(QStringLiteral("Error"), message); });

    MyApp root;
    root.show();
    return QApplication::exec();
}
