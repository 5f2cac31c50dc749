#pragma once

#include <QWidget>

// Shown in place of a screen that failed to build: "Error: " and the failure's text, centred.
class ErrorView : public QWidget
{
    Q_OBJECT
public:
    explicit ErrorView(const QString& errorText, QWidget* parent = nullptr);
};
