/*
 * Opens a non-modal file dialog for one existing image and awaits its finished signal, returning
 * the first selected path. If an override function is installed, it is called instead and no
 * dialog opens.
 */
#include "ui/members/ImageFilePicker.h"

#include <QCoro/QCoroSignal>
#include <QFileDialog>
#include <QPointer>

namespace {
ImageFilePicker::Override& stand_in()
{
    // This function-local static is built on first use. An empty std::function tests false, so the
    // real dialog runs.
    static ImageFilePicker::Override picker;
    return picker;
}
} // namespace

QCoro::Task<std::optional<QString>> ImageFilePicker::pick(QWidget* parent)
{
    if (stand_in())
        co_return stand_in()();
    QPointer<QFileDialog> dialog = new QFileDialog(parent, QStringLiteral("Choose Photo"), QString(),
                                                   QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    // The QPointer catches a dialog already deleted before selectedFiles is read. A cancel or an
    // empty selection yields none.
    if (!dialog || result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        co_return std::nullopt;
    co_return dialog->selectedFiles().first();
}

void ImageFilePicker::setOverride(Override picker)
{
    stand_in() = std::move(picker);
}
