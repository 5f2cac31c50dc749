#pragma once

#include <QWidget>

// Placeholder until the real screen lands: shows its name.
class ZentaraLogin : public QWidget
{
    Q_OBJECT
public:
    explicit ZentaraLogin(QWidget* parent = nullptr);
};
