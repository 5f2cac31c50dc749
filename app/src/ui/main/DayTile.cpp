/*
 * Builds a frame with three centred labels stacked between two stretches: the month name, the day
 * number and the weekday name. setDate() both fills the labels and switches every style marker
 * between the marked and plain looks. An invalid date blanks all three labels and the accessible
 * name.
 */
#include "ui/main/DayTile.h"

#include "ui/main/MainScreen.h"
#include "ui/shell/Theme.h"

#include <QLabel>
#include <QVBoxLayout>

DayTile::DayTile(QWidget* parent)
    : QFrame(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 6, 4, 6);
    column->setSpacing(0);
    // The labels are added to the column in the order make() is called, which sets their
    // top-to-bottom order between the stretches.
    const auto make = [this, column](qreal size, int weight, const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(Theme::font(size, weight));
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
        return label;
    };
    column->addStretch();
    m_month = make(22, 400, "dayMonth");
    m_day = make(28, 700, "dayNumber");
    m_weekday = make(20, 400, "dayWeekday");
    column->addStretch();
    // The tile starts with an invalid date, so it is blank, unmarked and has no accessible name
    // until the week band sets it.
    setDate(QDate(), false);
}

void DayTile::setDate(const QDate& date, bool marked)
{
    m_date = date;
    m_marked = marked;
    // Names come from MainScreen's static helpers: the month by number 1 to 12, the weekday by
    // Qt's dayOfWeek, 1 for Monday to 7 for Sunday.
    m_month->setText(date.isValid() ? MainScreen::getCurrentMonthName(date.month()) : QString());
    m_day->setText(date.isValid() ? QString::number(date.day()) : QString());
    m_weekday->setText(date.isValid() ? MainScreen::getCurrentWeekDayName(date.dayOfWeek()) : QString());
    // The object name and the "marked" property both change, so style rules can select today's
    // tile by either one.
    setObjectName(marked ? QStringLiteral("dayTileToday") : QStringLiteral("dayTile"));
    Theme::mark(this, "marked", marked ? QStringLiteral("true") : QStringLiteral("false"));
    // When marked, all three tones become white. Otherwise the tones are accent, black and caption
    // from top to bottom.
    Theme::mark(m_month, "tone", marked ? QStringLiteral("white") : QStringLiteral("accent"));
    Theme::mark(m_day, "tone", marked ? QStringLiteral("white") : QStringLiteral("black"));
    Theme::mark(m_weekday, "tone", marked ? QStringLiteral("white") : QStringLiteral("caption"));
    // The accessible name reads weekday, day and month, then ", today" if marked. Day 5 marked
    // gives "<weekday> 5 <month>, today".
    setAccessibleName(date.isValid() ? QStringLiteral("%1 %2 %3%4")
                                           .arg(m_weekday->text(), m_day->text(), m_month->text(),
                                                marked ? QStringLiteral(", today") : QString())
                                     : QString());
}

QString DayTile::monthText() const
{
    return m_month->text();
}
QString DayTile::dayText() const
{
    return m_day->text();
}
QString DayTile::weekdayText() const
{
    return m_weekday->text();
}
