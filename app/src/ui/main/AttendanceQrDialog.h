#pragma once

class OverlayDialog;
class QWidget;

// The attendance code: a white dialog (corners 16, kept 50 from the window's edges) with the
// title "Attendance QR" over a 300 by 300 QR code of the service's attendance address. A tap
// outside closes it.
class AttendanceQrDialog
{
public:
    // Opens the dialog over `host` and returns it (it deletes itself when closed).
    static OverlayDialog* open(QWidget* host);
};
