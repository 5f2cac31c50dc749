#pragma once

#include "records/Student.h"

#include <QString>
#include <QWidget>

class OverlayDialog;

// The content of the member details dialog ("View"): photo, name, status, the QR code the member
// mobile app signs in with, and the 18 label/value tiles.
class MemberOverview : public QWidget
{
    Q_OBJECT
public:
    MemberOverview(const Student& member, const QString& gymId, QWidget* parent = nullptr);

    // "id=" local_id "&gymId=" gym id "&password=" password, exactly so: the app reads it unescaped.
    static QString qrText(const Student& member, const QString& gymId);
    // The 18 tiles in order, label and value.
    static QList<std::pair<QString, QString>> tiles(const Student& member);

    // Builds and opens the dialog, 50 from the window's edges; a tap outside closes it.
    static OverlayDialog* showMemberDetailsDialog(QWidget* host, const Student& member);

signals:
    void closeRequested();
};
