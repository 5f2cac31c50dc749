#pragma once

#include "ui/signin/SignInPage.h"

#include <memory>

class Adminlogincontroller;

// The gym account sign-in: ties this installation to one gym.
class ZentaraLogin : public SignInPage
{
    Q_OBJECT
public:
    explicit ZentaraLogin(QWidget* parent = nullptr);

protected:
    void login() override;

private:
    std::shared_ptr<Adminlogincontroller> m_controller;
};
