#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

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

    static Navigator& instance();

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

    // Drops every screen and the window (tests start from a clean state).
    void reset();

signals:
    void screenPushed(QWidget* screen);

private:
    Navigator() = default;
    void slideIn(QWidget* screen);

    QPointer<QWidget> m_window;
    QPointer<QStackedWidget> m_stack;
};
