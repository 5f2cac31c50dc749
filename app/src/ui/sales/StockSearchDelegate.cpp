/*
 * Paints each row of the stock search list: the name in up to three lines, the price on the left
 * and the stock left on the right, that stock in red when the row is marked out of stock, and an
 * "Add" button on the right; actionRegion reports the button's rectangle.
 */
#include "ui/sales/StockSearchDelegate.h"

#include "ui/sales/StockSearchModel.h"
#include "ui/shell/Theme.h"

#include <QPainter>
#include <QTextLayout>

namespace {

// The text cut to at most `maxLines` lines of `width`, the last one ending in an ellipsis when cut.
QString upToLines(const QString& text, const QFont& font, int width, int maxLines)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    int consumed = 0;
    // Lays out at most maxLines lines; for a name needing five lines with maxLines 3, three lines
    // are made and the rest is left unconsumed.
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        // An invalid line means the text ended before maxLines.
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    // The uncut rest is joined to the last line and elided at width, so that line ends in an
    // ellipsis.
    if (consumed < text.size() && !lines.isEmpty()) {
        const QFontMetrics metrics(font);
        lines.last() = metrics.elidedText(lines.last() + text.mid(consumed), Qt::ElideRight, width);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QRect StockSearchDelegate::addButtonRect(const QRect& row)
{
    // A 56 by 28 button, 12 px from the right edge and vertically centred: for a row from (0,0) to
    // (239,99) it starts at x 171, y 35.
    return QRect(row.right() - 12 - 56, row.center().y() - 14, 56, 28);
}

QRect StockSearchDelegate::actionRegion(const QRect& row, const QModelIndex&) const
{
    return addButtonRect(row);
}

QSize StockSearchDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Every row is 240 by 100 whatever its text, so three name lines and the details must fit in
    // 88 px of height.
    return {240, 100};
}

void StockSearchDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The state is saved here and restored at the end, so the changes of pen, brush and font stay
    // within this row.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
        p->fillRect(row, Theme::accentMist);
    p->setPen(Theme::grey200);
    p->drawLine(row.bottomLeft(), row.bottomRight());

    const QRect add = addButtonRect(row);
    // The text area ends 12 px before the button: in a 240 px row it is 147 px wide.
    const QRect text(row.left() + 12, row.top() + 6, add.left() - row.left() - 24, row.height() - 12);
    const QFont nameFont = Theme::font(14, 600);
    const QString name = upToLines(index.data(StockSearchModel::NameRole).toString(), nameFont, text.width(), 3);
    // The name's height comes from its line count, so the details line starts right under the last
    // name line.
    const int nameLines = int(name.count(QLatin1Char('\n'))) + 1;
    const int nameHeight = QFontMetrics(nameFont).lineSpacing() * nameLines;
    p->setFont(nameFont);
    p->setPen(Theme::grey900);
    p->drawText(QRect(text.left(), text.top(), text.width(), nameHeight), Qt::AlignLeft | Qt::AlignTop, name);
    p->setFont(Theme::font(12, 500));
    const QRect details(text.left(), text.top() + nameHeight + 2, text.width(), text.height() - nameHeight - 2);
    p->setPen(Theme::accent);
    p->drawText(details, Qt::AlignLeft | Qt::AlignTop, index.data(StockSearchModel::PriceRole).toString());
    const bool out = index.data(StockSearchModel::OutOfStockRole).toBool();
    p->setPen(out ? Theme::errorRed : Theme::grey700);
    // The price and the stock left share the details rectangle, one left-aligned, the other
    // right-aligned.
    p->drawText(details, Qt::AlignRight | Qt::AlignTop, index.data(StockSearchModel::LeftRole).toString());

    p->setPen(Qt::NoPen);
    p->setBrush(Theme::accent);
    p->drawRoundedRect(add, 8, 8);
    p->setPen(Qt::white);
    p->setFont(Theme::font(13, 600));
    p->drawText(add, Qt::AlignCenter, QStringLiteral("Add"));
    p->restore();
}
