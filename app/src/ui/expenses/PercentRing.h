#pragma once

#include <QColor>
#include <QWidget>

// A ring 120 across: a faint track, the part filled in its colour (0 to 1, clockwise from the
// top) and two centred lines, a word and a percentage.
class PercentRing : public QWidget
{
    Q_OBJECT
public:
    PercentRing(const QColor& colour, const QString& caption, QWidget* parent = nullptr);

    // `fraction` is limited to 0..1; `percentText` is shown as it stands ("25.0%").
    void setValue(double fraction, const QString& percentText);
    double fraction() const { return m_fraction; }
    QString percentText() const { return m_percentText; }

    QSize sizeHint() const override { return {120, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    QString m_caption;
    double m_fraction = 0;
    QString m_percentText;
};
