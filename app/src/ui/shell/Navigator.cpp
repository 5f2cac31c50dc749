/*
 * Keeps one process-wide navigator that owns the top-level window and a QStackedWidget of screens.
 * Routes map each destination to a builder; `go` looks one up and hands it to push(build), which
 * turns a thrown exception into an error view before push(screen) adds the widget to the stack and
 * shows it at once or slides it in. window() builds the window and stack lazily and every push
 * calls it first. reset deletes them while routes and the section-menu builder stay.
 */
#include "ui/shell/Navigator.h"

#include "ui/shell/AccessibleRole.h"
#include "ui/shell/ErrorView.h"
#include "ui/shell/KeyboardActivation.h"
#include "ui/shell/Theme.h"

#include <QGuiApplication>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

// The constructor is private, so this function-local static is the only navigator.
Navigator& Navigator::instance()
{
    static Navigator navigator;
    return navigator;
}

void Navigator::setRoute(Destination destination, ScreenBuilder build)
{
    // A second route for the same destination replaces the first.
    m_routes[destination] = std::move(build);
}

void Navigator::setSectionMenus(SectionMenuBuilder build)
{
    m_sectionMenus = std::move(build);
}

void Navigator::go(Destination destination, Transition transition)
{
    const auto route = m_routes.find(destination);
    if (route == m_routes.end()) {
        // A destination with no route still pushes a screen: the throwing builder makes
        // push(build) show the error view with this text.
        push([]() -> QWidget* { throw std::logic_error("no screen is set for this place"); }, transition);
        return;
    }
    push(route->second, transition);
}

QWidget* Navigator::sectionMenu(int section, std::function<void(QWidget*)> showOnRight) const
{
    // With no section-menu builder set, every section gives nullptr.
    return m_sectionMenus ? m_sectionMenus(section, std::move(showOnRight)) : nullptr;
}

QWidget* Navigator::window()
{
    if (!m_window) {
        KeyboardActivation::install();
        auto* window = new QWidget;
        // While a dialog is open, a screen reader reaches only the dialog.
        AccessibleRole::setModalHost(window);
        window->setObjectName(QStringLiteral("zentaraWindow"));
        window->setWindowTitle(QStringLiteral("Zentara"));
        // Closing the window deletes it and its stack; both QPointers then read null, so the next
        // window() call builds a fresh one.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->resize(1280, 800);
        window->setMinimumSize(1000, 600);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        m_stack = new QStackedWidget(window);
        layout->addWidget(m_stack);
        m_window = window;
    }
    return m_window;
}

void Navigator::showWindow()
{
    QWidget* shown = window();
    // Falls back to the primary screen, and to the usual 1280 by 800 when there is no screen at
    // all.
    const QScreen* screen = shown->screen() ? shown->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() : QSize(1280, 800);
    // The frame takes some room too; a screen that cannot hold the usual size is used whole.
    if (room.width() < 1280 + 40 || room.height() < 800 + 60) {
        // Example: room 1366 by 768 is under 1320 by 860, so the size becomes 1280 by 768 (never
        // under the 1000 by 600 minimum) and the window is maximised.
        shown->resize(room.boundedTo(QSize(1280, 800)).expandedTo(shown->minimumSize()));
        shown->showMaximized();
    } else {
        shown->show();
    }
    shown->raise();
    shown->activateWindow();
}

void Navigator::push(QWidget* screen, Transition transition)
{
    window();
    // addWidget makes the stack the screen's parent, so the stack owns it from here.
    m_stack->addWidget(screen);
    // Slides only when the stack is on screen and holds an earlier screen to slide over; the first
    // screen, or one pushed into a hidden window, appears at once.
    if (transition == Transition::SlideFromRight && m_stack->isVisible() && m_stack->count() > 1)
        slideIn(screen);
    else
        m_stack->setCurrentWidget(screen);
    // Emitted at once, before any slide has finished.
    emit screenPushed(screen);
}

void Navigator::push(const std::function<QWidget*()>& build, Transition transition)
{
    QWidget* screen = nullptr;
    try {
        screen = build();
    } catch (const std::exception& error) {
        // The exception's text is taken as UTF-8.
        screen = new ErrorView(QString::fromUtf8(error.what()));
    } catch (...) {
        screen = new ErrorView(QStringLiteral("unknown error"));
    }
    push(screen, transition);
}

void Navigator::slideIn(QWidget* screen)
{
    // The new screen enters from the right edge while the old one stays beneath it; once the
    // slide ends the stack shows the new screen as usual.
    QWidget* previous = m_stack->currentWidget();
    const QRect area = m_stack->rect();
    // The screen starts one full stack width to the right: in a stack 1280 wide it starts at x =
    // 1280.
    screen->setGeometry(area.translated(area.width(), 0));
    screen->show();
    screen->raise();
    // The stack keeps only its current widget visible, so both screens are shown by hand until the
    // slide ends and setCurrentWidget takes over.
    if (previous)
        previous->show();

    // Parented to the screen, so deleting the screen ends the animation; DeleteWhenStopped frees
    // it once it finishes.
    auto* slide = new QPropertyAnimation(screen, "pos", screen);
    slide->setDuration(500);
    slide->setStartValue(QPoint(area.width(), 0));
    slide->setEndValue(QPoint(0, 0));
    slide->setEasingCurve(QEasingCurve::OutCubic);
    // The QPointers let the finish handler skip its work if reset deleted the stack or the screen
    // during the 500 ms.
    QPointer<QStackedWidget> stack = m_stack;
    QPointer<QWidget> target = screen;
    connect(slide, &QPropertyAnimation::finished, this, [stack, target] {
        if (stack && target)
            stack->setCurrentWidget(target);
    });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

QWidget* Navigator::currentScreen() const
{
    if (!m_stack)
        return nullptr;
    // During a slide the newest screen is already the one the user is going to.
    return m_stack->count() ? m_stack->widget(m_stack->count() - 1) : nullptr;
}

int Navigator::depth() const
{
    // Every screen pushed since the window was built, as none is removed.
    return m_stack ? m_stack->count() : 0;
}

void Navigator::reset()
{
    // Deleting the window deletes the stack and every screen with it, as they are its children.
    delete m_window.data();
    m_window.clear();
    m_stack.clear();
}
