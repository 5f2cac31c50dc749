// What the desk sets up as it starts: which screen follows sign-in, which menu each section of the
// main screen shows (the one place that knows every section; screens only name where they go,
// Navigator::go) and the printer behind every "Print" of a slip. Linked whole into every program
// that links the desk, it installs itself when the application object is made.

#include "desk/AdminSubScreen.h"
#include "desk/AttendanceSubScreen.h"
#include "desk/ExpencesSubScreen.h"
#include "desk/FeeSubScreen.h"
#include "desk/InventorySubScreen.h"
#include "desk/MemberSubScreen.h"
#include "print/DeskSlipPrinter.h"
#include "ui/main/MainScreen.h"
#include "ui/shell/Navigator.h"
#include "ui/signin/AdminLoginScreen.h"
#include "ui/signin/ZentaraLogin.h"

#include <QCoreApplication>

#include <memory>

namespace {

QWidget* sectionMenu(int section, UpdateRightSideView showOnRight)
{
    switch (section) {
    case 1: return new MemberSubScreen(std::move(showOnRight));
    case 2: return new FeeSubScreen(std::move(showOnRight));
    case 3: return new AttendanceSubScreen(std::move(showOnRight));
    case 4: return new AdminSubScreen(std::move(showOnRight));
    case 5: return new ExpencesSubScreen(std::move(showOnRight));
    case 6: return new InventorySubScreen(std::move(showOnRight));
    default: return nullptr;
    }
}

void setUpDesk()
{
    Navigator& navigator = Navigator::instance();
    navigator.setRoute(Navigator::Destination::ZentaraSignIn, [] { return new ZentaraLogin; });
    navigator.setRoute(Navigator::Destination::AdminSignIn, [] { return new AdminLoginScreen; });
    navigator.setRoute(Navigator::Destination::MainScreen, [] { return new MainScreen; });
    navigator.setSectionMenus(sectionMenu);
    SlipPrinter::install(std::make_shared<DeskSlipPrinter>());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpDesk)
