#pragma once

#include <QWidget>

class ToggleSwitch;

// The program's one local setting, "Keep Fixed Fee", kept in the "settings" box. Each flip is
// stored at once; there is no save button.
class SettingsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsScreen(QWidget* parent = nullptr);

    ToggleSwitch* keepFixedFeeSwitch() const { return m_switch; }
    bool keepFixedFee() const;

    // How readers elsewhere take the setting: on exactly when a record exists with "1".
    static bool isKeepFixedFeeOn();

private:
    void onFlipped(bool on);

    ToggleSwitch* m_switch;
};
