#pragma once

#include "core/Observable.h"

#include <QFrame>

#include <functional>

class QAbstractButton;
class QrCodeView;

// The dashboard's apps card: the member-app download codes for Android and iOS, and the
// "Attendance QR" picture that opens the attendance code.
class AppsCard : public QFrame
{
    Q_OBJECT
public:
    AppsCard(Observable<QString>& androidLink, Observable<QString>& iosLink, std::function<void()> onAttendanceQr,
             QWidget* parent = nullptr);

    QrCodeView* androidCode() const { return m_android; }
    QrCodeView* iosCode() const { return m_ios; }
    QAbstractButton* attendanceQrButton() const { return m_scan; }

private:
    QrCodeView* m_android;
    QrCodeView* m_ios;
    QAbstractButton* m_scan;
};
