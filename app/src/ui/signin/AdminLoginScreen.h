#pragma once

#include <QWidget>

// Placeholder until the real screen lands: shows its name.
class AdminLoginScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AdminLoginScreen(QWidget* parent = nullptr);
};
