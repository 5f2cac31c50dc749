#pragma once

#include "ui/signin/SignInPage.h"

#include <memory>

class Adminlogincontroller;

// The staff sign-in for the gym account stored on this installation.
class AdminLoginScreen : public SignInPage
{
    Q_OBJECT
public:
    explicit AdminLoginScreen(QWidget* parent = nullptr);

protected:
    void login() override;

private:
    std::shared_ptr<Adminlogincontroller> m_controller;
};
