#pragma once

#include <QAbstractButton>

// An on/off switch: a rounded track with a round knob, purple when on.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {52, 30}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
