#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The platform's file dialog for one image file, opened without blocking its caller (a screen
// reader's press on "Choose Photo" returns at once). Tests put a stand-in in its place.
class ImageFilePicker
{
public:
    // The chosen file's path, or none when the dialog was cancelled.
    static QCoro::Task<std::optional<QString>> pick(QWidget* parent);

    using Override = std::function<std::optional<QString>()>;
    // Replaces the dialog (empty restores it).
    static void setOverride(Override picker);
};
