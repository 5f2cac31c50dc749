/*
 * Builds the read-only member details view and the overlay dialog that hosts it. The constructor
 * stacks three parts: a column of photo, name and status beside the QR code made by qrText; a
 * three-column grid of the label/value pairs from tiles; and a Close button whose click is
 * re-emitted as closeRequested. showMemberDetailsDialog puts a new overview in a scroll area
 * inside an OverlayDialog sized from the host's window, and finishes the dialog when
 * closeRequested arrives. The photo starts as a placeholder and is replaced when the network
 * loader delivers the image.
 */
#include "ui/members/MemberOverview.h"

#include "core/Commons.h"
#include "service/ServiceClient.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/CirclePhoto.h"
#include "ui/widgets/NetworkImageLoader.h"
#include "ui/widgets/PhotoViewer.h"
#include "ui/widgets/QrCodeView.h"

#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Makes a label parented to `parent` in the theme font of the given size and weight, tagged with a
// tone property for the stylesheet; every label built here lets the mouse select its text, so a
// shown ID or phone can be copied.
QLabel* text(QWidget* parent, const QString& value, qreal size, int weight, const QString& tone)
{
    auto* label = new QLabel(value, parent);
    label->setFont(Theme::font(size, weight));
    Theme::mark(label, "tone", tone);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The picture shown for a member without a photo. The named file is looked for first; when it
// is not among the program's pictures the common placeholder stands in.
QString noPhotoSource()
{
    // Static, so the path string is built once; the existence check still runs on every call.
    static const QString named = QStringLiteral(":/assets/images/default_user.png");
    return QFile::exists(named) ? named : QStringLiteral(":/lib/assets/images/noProfileimage.jpg");
}

} // namespace

// Plain concatenation with no escaping: local_id 12, gym g1 and password abc give
// id=12&gymId=g1&password=abc.
QString MemberOverview::qrText(const Student& member, const QString& gymId)
{
    return QStringLiteral("id=") + member.local_id + QStringLiteral("&gymId=") + gymId + QStringLiteral("&password=")
        + member.password;
}

// Units and the Rs prefix are appended without looking at the value, so an empty weight shows as "
// Kg"; this order is the grid's reading order, three per row.
QList<std::pair<QString, QString>> MemberOverview::tiles(const Student& s)
{
    return {
        {QStringLiteral("ID"), s.local_id},
        {QStringLiteral("Father Name"), s.father_name},
        {QStringLiteral("Phone No"), s.phone},
        {QStringLiteral("CNIC"), s.cnic},
        {QStringLiteral("Age"), s.age + QStringLiteral(" Years")},
        {QStringLiteral("Weight"), s.weight + QStringLiteral(" Kg")},
        {QStringLiteral("Arm Size"), s.arm_size + QStringLiteral(" inch")},
        {QStringLiteral("Chest Size"), s.chest_size + QStringLiteral(" inch")},
        {QStringLiteral("Belly Size"), s.belly_size + QStringLiteral(" inch")},
        {QStringLiteral("Waist Size"), s.waist_size + QStringLiteral(" inch")},
        {QStringLiteral("Monthly Fee"), QStringLiteral("Rs ") + s.fee},
        {QStringLiteral("Admission Fee"), QStringLiteral("Rs ") + s.admission_fee},
        {QStringLiteral("Total Fee"), QStringLiteral("Rs ") + s.total},
        {QStringLiteral("Purpose"), s.purpose},
        {QStringLiteral("Package"), s.package},
        {QStringLiteral("Next Fee Date"), s.coming_fee_date},
        {QStringLiteral("Password"), s.password},
        {QStringLiteral("Admission Date"), s.joining_date},
    };
}

MemberOverview::MemberOverview(const Student& member, const QString& gymId, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("memberOverview"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(18);

    column->addWidget(text(this, QStringLiteral("Member Overview"), 22, 700, QStringLiteral("black")));

    auto* top = new QHBoxLayout;
    auto* identity = new QVBoxLayout;
    identity->setSpacing(6);
    // A button, as in the list: tapping the photo opens it full screen.
    auto* photo = new QPushButton(this);
    photo->setObjectName(QStringLiteral("overviewPhoto"));
    photo->setFixedSize(90, 90);
    photo->setIconSize(QSize(90, 90));
    photo->setFlat(true);
    photo->setCursor(Qt::PointingHandCursor);
    photo->setAccessibleName(QStringLiteral("Member photo"));
    // Without an image_url the local no-photo picture is used; with one, the stored path is passed
    // through ServiceClient::imageUrl. The chosen source is also kept on the button as a property.
    const QString source = member.image_url.isEmpty() ? noPhotoSource() : ServiceClient::imageUrl(member.image_url);
    photo->setProperty("photoSource", source);
    // The placeholder goes on first so the button has a picture while a network photo loads or if
    // it never arrives.
    photo->setIcon(CirclePhoto::cut(QPixmap(QStringLiteral(":/lib/assets/images/noProfileimage.jpg")), 90));
    if (member.image_url.isEmpty()) {
        photo->setIcon(CirclePhoto::cut(QPixmap(source), 90));
    } else {
        // The loader's callback can run after the dialog has closed; the QPointer is then null and
        // the callback does nothing. A null pixmap from a failed load also leaves the placeholder.
        QPointer<QPushButton> guard(photo);
        NetworkImageLoader::instance().load(source, photo, [guard](const QPixmap& pixmap) {
            if (guard && !pixmap.isNull())
                guard->setIcon(CirclePhoto::cut(pixmap, 90));
        });
    }
    // Without an image_url the viewer gets an empty URL; with one, it also gets whatever the
    // loader has cached for that URL, or an empty pixmap when nothing has arrived yet.
    const QString viewerUrl = member.image_url.isEmpty() ? QString() : source;
    connect(photo, &QPushButton::clicked, this, [this, viewerUrl] {
        PhotoViewer::open(this, viewerUrl, NetworkImageLoader::instance().cached(viewerUrl).value_or(QPixmap()));
    });
    identity->addWidget(photo);
    auto* name = text(this, member.name, 21, 600, QStringLiteral("black"));
    name->setObjectName(QStringLiteral("overviewName"));
    // A long name goes on more lines instead of pushing the code and the tiles out of the dialog.
    name->setWordWrap(true);
    identity->addWidget(name);
    auto* status = text(this, member.statusText(), 15, 500,
                        member.isActiveMember() ? QStringLiteral("inactive") : QStringLiteral("alert"));
    status->setObjectName(QStringLiteral("overviewStatus"));
    identity->addWidget(status);
    top->addLayout(identity);
    top->addStretch();

    auto* qrColumn = new QVBoxLayout;
    qrColumn->setSpacing(6);
    auto* qr = new QrCodeView(qrText(member, gymId), 120, this);
    qr->setObjectName(QStringLiteral("memberQrCode"));
    qr->setFixedSize(120, 120);
    qr->setAccessibleName(QStringLiteral("Mobile App Login"));
    qrColumn->addWidget(qr, 0, Qt::AlignHCenter);
    auto* caption = text(this, QStringLiteral("Mobile App Login"), 13, 500, QStringLiteral("text"));
    caption->setAlignment(Qt::AlignCenter);
    qrColumn->addWidget(caption);
    top->addLayout(qrColumn);
    column->addLayout(top);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    const auto items = tiles(member);
    // Tile i goes to row i / 3, column i % 3: index 7 (Chest Size) lands in row 2, column 1, and
    // the 18 tiles fill six rows.
    for (int i = 0; i < items.size(); ++i) {
        auto* tile = new QWidget(this);
        tile->setObjectName(QStringLiteral("tile%1").arg(i));
        tile->setAttribute(Qt::WA_StyledBackground);
        Theme::mark(tile, "role", QStringLiteral("overviewTile"));
        tile->setAccessibleName(items[i].first);
        // The value is also the tile's accessible description, so a screen reader gets label and
        // value together.
        tile->setAccessibleDescription(items[i].second);
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(12, 10, 12, 10);
        row->addWidget(text(tile, items[i].first + QLatin1Char(':'), 14, 500, QStringLiteral("text")));
        auto* value = text(tile, items[i].second, 14, 400, QStringLiteral("dark"));
        value->setObjectName(QStringLiteral("tileValue%1").arg(i));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setWordWrap(true);
        // Stretch 1 gives the value the tile's spare width, so it sits at the right edge and wraps
        // there when too long.
        row->addWidget(value, 1);
        grid->addWidget(tile, i / 3, i % 3);
    }
    column->addLayout(grid);

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("overviewClose"));
    close->setFixedSize(140, 40);
    close->setFont(Theme::font(15, 500));
    close->setCursor(Qt::PointingHandCursor);
    column->addWidget(close, 0, Qt::AlignHCenter);
    // On a tall window the content stays together at the top instead of spreading out.
    column->addStretch(1);
    connect(close, &QPushButton::clicked, this, &MemberOverview::closeRequested);
}

OverlayDialog* MemberOverview::showMemberDetailsDialog(QWidget* host, const Student& member)
{
    // The dialog is attached to the top-level window rather than the host.
    QWidget* window = host->window();
    auto* dialog = new OverlayDialog(window, QStringLiteral("memberDetailsDialog"));
    dialog->card()->setAccessibleName(QStringLiteral("Member Overview"));
    dialog->setCardStyle(16, 16, 16);
    // 100 smaller than the window in each direction but never under 320: a 1000 by 700 window
    // gives a 900 by 600 card, a 300-wide one still 320 wide.
    dialog->card()->setFixedSize(qMax(320, window->width() - 100), qMax(320, window->height() - 100));
    auto* scroll = new QScrollArea(dialog->card());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The overview takes the dialog's width; only its height scrolls.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent; setWidget on the next line reparents it into the scroll area. The
    // gym id for the QR code comes from Commons::subscriber().
    auto* overview = new MemberOverview(member, Commons::subscriber().id);
    scroll->setWidget(overview);
    Theme::mark(scroll, "role", QStringLiteral("whiteFrame"));
    dialog->content()->addWidget(scroll);
    // Close ends the dialog with result 0; the dialog as context object drops the connection when
    // it is destroyed.
    QObject::connect(overview, &MemberOverview::closeRequested, dialog, [dialog] { dialog->done(0); });
    dialog->open();
    return dialog;
}
