#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

class QStackedWidget;

// The one top-level window and its stack of full screens. Screens are pushed, never popped: each
// new screen lies on top of the ones before it. Dialogs and snackbars are opened here without a
// view context (see WidgetFeedback).
class Navigator : public QObject
{
    Q_OBJECT
public:
    enum class Transition {
        Default,        // the program's default: instant
        SlideFromRight, // right to left over 500 ms
    };

    // The screens that follow one another across sign-in. Screens name where to go; the desk's map
    // (app/src/desk) says what is built there, so no screen constructs another section's screen.
    enum class Destination {
        ZentaraSignIn,
        AdminSignIn,
        MainScreen,
    };
    using ScreenBuilder = std::function<QWidget*()>;
    // A section's menu (1 members ... 6 inventory, as the left menu numbers them), given the function
    // that puts a chosen screen on the right side of the main screen.
    using SectionMenuBuilder = std::function<QWidget*(int section, std::function<void(QWidget*)> showOnRight)>;

    static Navigator& instance();

    void setRoute(Destination destination, ScreenBuilder build);
    void setSectionMenus(SectionMenuBuilder build);

    // Builds the screen `destination` names and pushes it (as push(build) does).
    void go(Destination destination, Transition transition = Transition::Default);

    // The menu of `section`, or nullptr for a number that names no section.
    QWidget* sectionMenu(int section, std::function<void(QWidget*)> showOnRight) const;

    // The window screens are pushed into; created on first use.
    QWidget* window();

    // Shows the window at a size that fits the screen it opens on: 1280 by 800 where there is
    // room, maximised on smaller screens; it takes the keyboard at once.
    void showWindow();

    // Puts `screen` on top of the stack (the navigator takes ownership) and shows it.
    void push(QWidget* screen, Transition transition = Transition::Default);

    // Builds a screen with `build` and pushes it. A screen that fails to build (throws) is
    // replaced by the error view: "Error: " and the exception's text.
    void push(const std::function<QWidget*()>& build, Transition transition = Transition::Default);

    QWidget* currentScreen() const;
    int depth() const;

    // Drops every screen and the window (tests start from a clean state); the routes stay.
    void reset();

signals:
    void screenPushed(QWidget* screen);

private:
    Navigator() = default;
    void slideIn(QWidget* screen);

    QPointer<QWidget> m_window;
    QPointer<QStackedWidget> m_stack;
    std::map<Destination, ScreenBuilder> m_routes;
    SectionMenuBuilder m_sectionMenus;
};
