#include "ui/members/ImageFilePicker.h"

#include <QFileDialog>

namespace {
ImageFilePicker::Override& stand_in()
{
    static ImageFilePicker::Override picker;
    return picker;
}
} // namespace

std::optional<QString> ImageFilePicker::pick(QWidget* parent)
{
    if (stand_in())
        return stand_in()();
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Choose Photo"), QString(),
                                                      QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

void ImageFilePicker::setOverride(Override picker)
{
    stand_in() = std::move(picker);
}
