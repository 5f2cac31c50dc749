/*
 * Paints a row of column titles into the rectangles returned by the column function it was given.
 * The width handed to that function is reduced by the style's scroll bar extent, matching rows
 * whose view leaves room for a bar.
 */
#include "ui/widgets/ColumnHeadings.h"

#include "ui/shell/Theme.h"

#include <QPainter>
#include <QStyle>

ColumnHeadings::ColumnHeadings(QStringList titles, Columns columns, QWidget* parent)
    : QWidget(parent)
    , m_titles(std::move(titles))
    , m_columns(std::move(columns))
{
    setFixedHeight(40);
    setAccessibleName(m_titles.join(QStringLiteral(", ")));
}

void ColumnHeadings::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(Theme::font(14, 500));
    p.setPen(Theme::slate400);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // For a 600-wide header and a scroll bar extent of 15, the columns are computed for a 585-wide
    // row.
    const QList<QRect> cols = m_columns(rect().adjusted(0, 0, -scrollBar, 0));
    // Titles or columns beyond the shorter of the two lists are not drawn.
    for (int i = 0; i < cols.size() && i < m_titles.size(); ++i)
        p.drawText(cols[i], Qt::AlignCenter | Qt::TextWordWrap, m_titles[i]); // two lines rather than cut
}
