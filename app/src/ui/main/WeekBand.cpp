/*
 * Builds a card row of seven day tiles separated by equal stretches. It fills the tiles from a
 * list of dates and marks the tile whose day of the month matches today's. Every tile is resized
 * to the window width over 10.5 on each resize and show.
 */
#include "ui/main/WeekBand.h"

#include "ui/main/DayTile.h"
#include "ui/shell/Theme.h"

#include <QHBoxLayout>

WeekBand::WeekBand(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("weekBand"));
    Theme::mark(this, "role", QStringLiteral("card"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->addStretch();
    for (int i = 0; i < 7; ++i) {
        auto* tile = new DayTile(this);
        m_tiles.append(tile);
        row->addWidget(tile);
        row->addStretch();
    }
}

void WeekBand::setWeek(const QList<QDate>& dates, int todayDayOfMonth)
{
    for (int i = 0; i < m_tiles.size(); ++i) {
        const QDate date = dates.value(i);
        // dates.value(i) yields an invalid QDate past the list's end, so a short list leaves the
        // last tiles invalid and never marked.
        m_tiles[i]->setDate(date, date.isValid() && date.day() == todayDayOfMonth);
    }
}

int WeekBand::markedIndex() const
{
    for (int i = 0; i < m_tiles.size(); ++i)
        if (m_tiles[i]->isMarked())
            return i;
    return -1;
}

void WeekBand::fitTiles()
{
    // For example, a 1050 px window gives tiles 100 px wide.
    const int width = qRound(window()->width() / 10.5);
    for (auto* tile : m_tiles)
        tile->setFixedWidth(width);
}

void WeekBand::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fitTiles();
}

void WeekBand::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    fitTiles();
}
