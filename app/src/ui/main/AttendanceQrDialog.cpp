/*
 * Builds and opens an overlay dialog with a centred title over a 300-pixel QR code of
 * ServiceClient::attendanceQrText(), both inside a frameless scroll area. The scroll area's
 * minimum height adapts to the host window, so the code scrolls rather than overflowing on a short
 * window. The dialog is returned after open() has been called.
 */
#include "ui/main/AttendanceQrDialog.h"

#include "service/ServiceClient.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/QrCodeView.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

OverlayDialog* AttendanceQrDialog::open(QWidget* host)
{
    auto* dialog = new OverlayDialog(host, QStringLiteral("attendanceQrDialog"));
    dialog->setCardStyle(16, 24, 24);
    dialog->setBarrierDismissible(true);
    dialog->card()->setAccessibleName(QStringLiteral("Attendance QR"));

    // The content scrolls when the window is too low for it.
    auto* scroll = new QScrollArea(dialog->card());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    Theme::mark(scroll, "role", QStringLiteral("whiteScroll"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* title = new QLabel(QStringLiteral("Attendance QR"), content);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setFont(Theme::font(20, 700));
    title->setAlignment(Qt::AlignCenter);
    Theme::mark(title, "tone", QStringLiteral("black"));
    column->addWidget(title);
    auto* code = new QrCodeView(ServiceClient::attendanceQrText(), 300, content);
    code->setObjectName(QStringLiteral("attendanceQr"));
    column->addWidget(code, 0, Qt::AlignHCenter);
    scroll->setWidget(content);

    // This is the room left for the scroll area: the host's height minus 50 above and below and
    // the card's 24 padding twice. A host 800 high gives 800 - 100 - 48 = 652, and one 250 high
    // gives 102. With no host, 400 is used.
    const int available = host ? host->height() - 2 * 50 - 2 * 24 : 400;
    // The minimum height is the natural content height plus 4, capped by the room available and
    // never below 120. For content 360 high and room 652 it is 364; for room 102 it becomes 120,
    // and the code scrolls.
    scroll->setMinimumSize(320, qMin(content->sizeHint().height() + 4, qMax(120, available)));
    dialog->content()->addWidget(scroll);
    // The card may not grow past the host minus 100 in each direction, which keeps it 50 from
    // every edge.
    if (host)
        dialog->card()->setMaximumSize(host->width() - 100, host->height() - 100);
    dialog->open();
    return dialog;
}
