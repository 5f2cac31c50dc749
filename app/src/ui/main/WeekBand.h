#pragma once

#include <QDate>
#include <QFrame>
#include <QList>

class DayTile;

// The dashboard's current week: a white card with seven day tiles, Monday to Sunday, spread
// evenly; each tile is the window's width divided by 10.5 wide. The day whose day of the month is
// today's is marked.
class WeekBand : public QFrame
{
    Q_OBJECT
public:
    explicit WeekBand(QWidget* parent = nullptr);

    void setWeek(const QList<QDate>& dates, int todayDayOfMonth);
    QList<DayTile*> tiles() const { return m_tiles; }
    // The marked tile's position (0 = Monday), or -1.
    int markedIndex() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitTiles();

    QList<DayTile*> m_tiles;
};
