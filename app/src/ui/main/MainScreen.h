#pragma once

#include <QWidget>

// Placeholder until the real screen lands: shows its name.
class MainScreen : public QWidget
{
    Q_OBJECT
public:
    explicit MainScreen(QWidget* parent = nullptr);
};
