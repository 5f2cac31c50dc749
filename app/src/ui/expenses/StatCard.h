#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class PercentRing;
class QVBoxLayout;

// One card of the monthly statistics: its title, a ring with its share and the amount chips,
// on a light tint of the ring's colour.
class StatCard : public QWidget
{
    Q_OBJECT
public:
    // The card's tint and edge come from the application style sheet, by the card's object name.
    StatCard(const QString& title, const QColor& colour, const QString& ringCaption, QWidget* parent = nullptr);

    // The ring filled to `fraction` (limited to 0..1) with `percentText` in its centre, and the chips.
    void setFigures(double fraction, const QString& percentText, const QStringList& chips);

    QString title() const { return m_title; }
    PercentRing* ring() const { return m_ring; }
    QStringList chips() const { return m_chipTexts; }

private:
    QString m_title;
    PercentRing* m_ring = nullptr;
    QWidget* m_chipBox = nullptr;
    QVBoxLayout* m_chipLayout = nullptr;
    QStringList m_chipTexts;
};
