/*
 * Shows one settings card with a "Keep Fixed Fee" switch. The switch's state is read from the
 * store when the page is built and written back on each toggle. The stored flag is the string "1"
 * for on and "0" for off, saved with id 0; a failed save is only logged, and the switch keeps its
 * new position.
 */
#include "ui/main/SettingsScreen.h"

#include "records/Settings.h"
#include "store/Dbfunctions.h"
#include "store/DiagnosticLog.h"
#include "ui/main/ToggleSwitch.h"
#include "ui/shell/Theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SettingsScreen::SettingsScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingsScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 24, 24);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("settingsCard"));
    Theme::mark(card, "role", QStringLiteral("card"));
    column->addWidget(card);
    column->addStretch();
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(24, 18, 24, 18);
    auto* label = new QLabel(QStringLiteral("Keep Fixed Fee"), card);
    label->setObjectName(QStringLiteral("keepFixedFeeLabel"));
    label->setFont(Theme::font(16, 400));
    Theme::mark(label, "tone", QStringLiteral("black"));
    row->addWidget(label, 1);
    m_switch = new ToggleSwitch(card);
    m_switch->setObjectName(QStringLiteral("keepFixedFeeSwitch"));
    m_switch->setAccessibleName(QStringLiteral("Keep Fixed Fee"));
    label->setBuddy(m_switch);
    row->addWidget(m_switch);

    // The store answers from memory, so the stored value is there before the page is drawn.
    m_switch->setChecked(isKeepFixedFeeOn());
    // The connection is made after setChecked, so setting the initial value does not trigger a
    // save.
    connect(m_switch, &QAbstractButton::toggled, this, &SettingsScreen::onFlipped);
}

bool SettingsScreen::keepFixedFee() const
{
    return m_switch->isChecked();
}

bool SettingsScreen::isKeepFixedFeeOn()
{
    const std::optional<Settings> stored = Dbfunctions::getSettings();
    // A missing settings record, or any value other than "1", reads as off.
    return stored && stored->keepFixedFee == QLatin1String("1");
}

void SettingsScreen::onFlipped(bool on)
{
    Settings settings;
    // Every save uses id 0, whatever was read before.
    settings.id = 0;
    settings.keepFixedFee = on ? QStringLiteral("1") : QStringLiteral("0");
    const StoreResult saved = Dbfunctions::saveSettings(settings);
    if (!saved)
        DiagnosticLog::print(QStringLiteral("Could not save the settings: ") + saved.error);
}
