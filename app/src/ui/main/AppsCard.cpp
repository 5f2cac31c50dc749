/*
 * Builds the dashboard card that shows a download caption and an attendance picture button on the
 * left, and two 120-pixel QR codes for Android and iOS on the right. The codes start empty. The
 * constructor subscribes to the two Observable links, and each link it receives is written into
 * the matching code. A click on the attendance button calls the callback passed in, which may be
 * empty.
 */
#include "ui/main/AppsCard.h"

#include "ui/shell/Theme.h"
#include "ui/widgets/AssetIcon.h"
#include "ui/widgets/QrCodeView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared label maker: black tone, themed font, and an object name that style rules and tests look
// up.
QLabel* text(QWidget* parent, const QString& content, qreal size, int weight, const char* name)
{
    auto* label = new QLabel(content, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(Theme::font(size, weight));
    Theme::mark(label, "tone", QStringLiteral("black"));
    return label;
}

// A QR code of 120 by 120 over its caption: the platform's picture and name.
QWidget* codeColumn(QWidget* parent, QrCodeView* code, const QString& icon, const QString& caption)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(code, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    // Stretches on both sides of the picture and caption centre the pair under the code.
    row->addStretch();
    auto* picture = new QLabel(box);
    // The pixmap is requested at the box's device pixel ratio, so it is rendered for that ratio
    // rather than scaled from one fixed-size image.
    picture->setPixmap(AssetIcon::pixmap(icon, QSize(18, 18), box->devicePixelRatioF()));
    row->addWidget(picture);
    row->addWidget(text(box, caption, 13, 600, "qrCaption"));
    row->addStretch();
    column->addLayout(row);
    return box;
}

} // namespace

AppsCard::AppsCard(Observable<QString>& androidLink, Observable<QString>& iosLink, std::function<void()> onAttendanceQr,
                   QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("appsCard"));
    Theme::mark(this, "role", QStringLiteral("card"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 16, 24, 16);
    row->setSpacing(24);

    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(text(this, QStringLiteral("Download Now \nZentara Member App"), 14, 600, "appsDownloadText"));
    left->addStretch();
    left->addWidget(text(this, QStringLiteral("Attendance QR"), 15, 600, "attendanceQrTitle"));
    auto* scan = new QToolButton(this);
    scan->setObjectName(QStringLiteral("attendanceQrButton"));
    scan->setAccessibleName(QStringLiteral("Attendance QR"));
    scan->setCursor(Qt::PointingHandCursor);
    scan->setAutoRaise(true);
    scan->setIcon(QIcon(
        AssetIcon::pixmap(QStringLiteral("lib/assets/images/scanhereimage.svg"), QSize(100, 40), devicePixelRatioF())));
    scan->setIconSize(QSize(100, 40));
    // A 104 by 44 button leaves 2 pixels on every side of the 100 by 40 icon.
    scan->setFixedSize(104, 44);
    // The callback is moved into the lambda and checked first, because calling an empty
    // std::function throws std::bad_function_call.
    connect(scan, &QToolButton::clicked, this, [onAttendanceQr = std::move(onAttendanceQr)] {
        if (onAttendanceQr)
            onAttendanceQr();
    });
    left->addWidget(scan);
    // The button is stored as a QAbstractButton, so the accessor exposes only the base class.
    m_scan = scan;
    row->addLayout(left);
    row->addStretch();

    // Both codes start with no text and are filled only when their link arrives through the
    // subscriptions below.
    m_android = new QrCodeView(QString(), 120, this);
    m_android->setObjectName(QStringLiteral("androidQr"));
    m_ios = new QrCodeView(QString(), 120, this);
    m_ios->setObjectName(QStringLiteral("iosQr"));
    row->addWidget(
        codeColumn(this, m_android, QStringLiteral("lib/assets/icons/androidIcon.svg"), QStringLiteral("ANDROID")), 0,
        Qt::AlignVCenter);
    row->addWidget(codeColumn(this, m_ios, QStringLiteral("lib/assets/icons/iosIcon.svg"), QStringLiteral("IOS")), 0,
                   Qt::AlignVCenter);

    // Each subscribed lambda writes the link it receives into its code, so the Android and iOS
    // codes are updated independently.
    androidLink.subscribe(this, [this](const QString& link) { m_android->setText(link); });
    iosLink.subscribe(this, [this](const QString& link) { m_ios->setText(link); });
}
