#pragma once

#include "core/Feedback.h"

class OverlayDialog;
class QPushButton;
class QWidget;

// Builds the program's dialogs from one look: the message dialog, the record dialog and the
// confirmation. Each is returned unopened.
class DialogBuilder
{
public:
    static OverlayDialog* message(QWidget* host, const QString& title, const QString& message);
    static OverlayDialog* record(QWidget* host, const Feedback::RecordDialog& spec, QPushButton** printButton);
    static OverlayDialog* confirmation(QWidget* host, const Feedback::Confirmation& question);
};
