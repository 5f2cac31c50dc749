/*
 * Holds the static table of the ten menu items and builds the menu column from it: the logo, a
 * MenuEntry for each item the signed-in admin may see, and a self-painted logout button at the
 * bottom. Clicks are only reported, as optionClicked(index) or logoutClicked(). The owner decides
 * the selection and sets it back through setSelectedIndex(). Items are matched by their index
 * field, not their position, both in the static lookup and among the built entries.
 */
#include "ui/main/LeftMenu.h"

#include "core/Commons.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/AssetIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace {

// The two entries without a picture of their own get icons drawn here, tinted per state.
const QString adminSettingsIcon = QStringLiteral(
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='black' stroke-width='1.7'>"
    "<circle cx='9' cy='7.5' r='3.6'/>"
    "<path d='M2.5 20.5v-1.2c0-3.2 2.9-5.3 6.5-5.3 1.3 0 2.5 0.3 3.5 0.8'/>"
    "<circle cx='17.5' cy='17.5' r='2.2'/>"
    "<path d='M17.5 12.8v1.6M17.5 20.6v1.6M12.8 17.5h1.6M20.6 17.5h1.6M14.2 14.2l1.1 1.1M19.7 19.7l1.1 1.1"
    "M14.2 20.8l1.1-1.1M19.7 15.3l1.1-1.1' stroke-linecap='round'/>"
    "</svg>");

// The Admin entry and this Settings entry each use one inline SVG text for both states. Only the
// paired colour differs: white when selected, and blue-grey or grey when idle.
const QString settingsIcon
    = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'>"
                     "<g fill='black'>"
                     "<rect x='10.3' y='1.5' width='3.4' height='4.5' rx='0.8'/>"
                     "<rect x='10.3' y='1.5' width='3.4' height='4.5' rx='0.8' transform='rotate(45 12 12)'/>"
                     "<rect x='10.3' y='1.5' width='3.4' height='4.5' rx='0.8' transform='rotate(90 12 12)'/>"
                     "<rect x='10.3' y='1.5' width='3.4' height='4.5' rx='0.8' transform='rotate(135 12 12)'/>"
                     "<rect x='10.3' y='1.5' width='3.4' height='4.5' rx='0.8' transform='rotate(180 12 12)'/>"
                     "<rect x='10.3' y='1.5' width='3.4' height='4.5' rx='0.8' transform='rotate(225 12 12)'/>"
                     "<rect x='10.3' y='1.5' width='3.4' height='4.5' rx='0.8' transform='rotate(270 12 12)'/>"
                     "<rect x='10.3' y='1.5' width='3.4' height='4.5' rx='0.8' transform='rotate(315 12 12)'/>"
                     "</g>"
                     "<circle cx='12' cy='12' r='6.4' fill='none' stroke='black' stroke-width='3.2'/>"
                     "<circle cx='12' cy='12' r='2.2' fill='none' stroke='black' stroke-width='1.6'/>"
                     "</svg>");

// Prefixes the asset folder. When no tint is given, the Icon carries a default-constructed,
// invalid QColor.
MenuEntry::Icon asset(const char* name, QColor tint = QColor())
{
    return {QStringLiteral("lib/assets/icons/") + QLatin1String(name), tint};
}

// These hold references to Theme's colours rather than copies. Their values are read only when
// items() first builds its list.
const QColor white(Qt::white);
const QColor& blueGrey = Theme::blueGrey;
const QColor& grey = Theme::grey600;

// A button that is only the logout row: its picture and the purple "Logout".
class LogoutButton : public QAbstractButton
{
public:
    // StrongFocus lets both Tab and a click give the button focus, which paintEvent shows as a
    // ring.
    explicit LogoutButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("logoutButton"));
        setText(QStringLiteral("Logout"));
        setAccessibleName(QStringLiteral("Logout"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFont(Theme::font(16, 500));
        setFixedHeight(48);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        // The 2-pixel ring is inset by 1 so its stroke stays within the widget's rectangle.
        if (hasFocus()) {
            painter.setPen(QPen(Theme::accent, 2));
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 7, 7);
        }
        // The 22-pixel icon sits 16 from the left and is centred vertically: at height 48, (48 -
        // 22) / 2 = 13.
        const QRectF icon(16, (height() - 22) / 2.0, 22, 22);
        AssetIcon::paint(painter, QStringLiteral("lib/assets/icons/logoutIcon.svg"), icon);
        painter.setFont(font());
        painter.setPen(Theme::accent);
        // The text starts 14 after the icon's right edge (16 + 22 = 38, so at 52) and ends 6
        // before the right edge. At width 200 the text rectangle is 142 wide.
        painter.drawText(QRectF(icon.right() + 14, 0, width() - icon.right() - 20, height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

} // namespace

const QList<LeftMenu::Item>& LeftMenu::items()
{
    // The table is built on the first call to items(), and every later call returns this same
    // list. Entries 4, 6, 7 and 9 are super-admin only.
    static const QList<Item> list = {
        {0, "Overview", QString(), false, asset("overview_icon.svg"), asset("overiewGray.svg")},
        {1, "Members", "Members", false, asset("membersWhite.svg"), asset("members_icon.svg")},
        {2, "Fee", "Fee", false, asset("feeIconWhite.svg"), asset("fee_icon.svg")},
        {3, "Attendance", "Attendance", false, asset("attendanceIconWhite.svg"), asset("attendance_icon.svg")},
        {4, "Admin", "Admin", true, {adminSettingsIcon, white}, {adminSettingsIcon, blueGrey}},
        {5, "Sale and Expence", "Sale and Expence", false, asset("expanceIcon.png"), asset("expences_icon.svg")},
        {6, "Inventory", "Inventory", true, asset("inventoryIconwhite.svg"), asset("inventoryIcon.svg")},
        {7, "Notification", "Notification", true, asset("NotificationWhiteicon.png"), asset("bell_icon.svg")},
        {8, "Contact us", "Contact Us", false, asset("contactus_support.svg", white), asset("contactus_support.svg")},
        {9, "Settings", "Settings", true, {settingsIcon, white}, {settingsIcon, grey}},
    };
    return list;
}

// Searches by the index field and returns nullptr for an unknown index. The pointer refers into
// the static list, so it stays valid for the program's lifetime.
const LeftMenu::Item* LeftMenu::item(int index)
{
    for (const Item& item : items())
        if (item.index == index)
            return &item;
    return nullptr;
}

LeftMenu::LeftMenu(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("leftMenu"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 24, 20, 20);
    column->setSpacing(0);

    auto* logo = new QSvgWidget(AssetIcon::resourcePath(QStringLiteral("lib/assets/icons/main_icon.svg")), this);
    logo->setObjectName(QStringLiteral("menuLogo"));
    const QSize natural = logo->renderer()->defaultSize();
    // The logo is 40 high and keeps its aspect ratio: a default size of 120 by 60 gives 80. A zero
    // height falls back to 40, and qMax keeps the width at least 1.
    const int logoWidth = natural.height() > 0 ? qRound(40.0 * natural.width() / natural.height()) : 40;
    logo->setFixedSize(qMax(1, logoWidth), 40);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    // This stretch and the one after the entries split the spare height, so the logout button
    // stays at the bottom.
    column->addStretch(1);

    // The role is read once. An admin whose role changes only sees a different set of entries in a
    // newly built menu.
    const bool superAdmin = Commons::isSuperAdmin();
    for (const Item& item : items()) {
        if (item.superAdminOnly && !superAdmin)
            continue;
        auto* entry = new MenuEntry(item.index, item.label, item.selectedIcon, item.idleIcon, this);
        // The item's index is captured by value, so the signal carries the table index even when
        // hidden entries shift the positions.
        connect(entry, &QAbstractButton::clicked, this, [this, index = item.index] { emit optionClicked(index); });
        column->addWidget(entry);
        column->addSpacing(6);
        m_entries.append(entry);
    }
    column->addStretch(1);

    m_logout = new LogoutButton(this);
    connect(m_logout, &QAbstractButton::clicked, this, &LeftMenu::logoutClicked);
    column->addWidget(m_logout);
}

// Labels follow the shown order, so entries hidden from a non-super-admin are missing from the
// list.
QStringList LeftMenu::entryLabels() const
{
    QStringList labels;
    for (auto* entry : m_entries)
        labels << entry->text();
    return labels;
}

// Returns nullptr both for an unknown index and for an entry hidden from this admin.
MenuEntry* LeftMenu::entry(int index) const
{
    for (auto* entry : m_entries)
        if (entry->index() == index)
            return entry;
    return nullptr;
}

// Exactly the entry with a matching index is selected. An index with no entry, such as a hidden
// one, leaves every entry deselected.
void LeftMenu::setSelectedIndex(int index)
{
    for (auto* entry : m_entries)
        entry->setSelected(entry->index() == index);
}

void LeftMenu::paintEvent(QPaintEvent*)
{
    // A white card whose right-hand corners are rounded.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Each right-hand corner is a quadratic curve with the corner as its control point, running
    // from 24 before the corner to 24 after it. The left corners stay square.
    const qreal r = 24;
    const QRectF box = rect();
    QPainterPath path;
    path.moveTo(box.topLeft());
    path.lineTo(box.right() - r, box.top());
    path.quadTo(box.topRight(), QPointF(box.right(), box.top() + r));
    path.lineTo(box.right(), box.bottom() - r);
    path.quadTo(box.bottomRight(), QPointF(box.right() - r, box.bottom()));
    path.lineTo(box.bottomLeft());
    path.closeSubpath();
    painter.fillPath(path, Qt::white);
}
