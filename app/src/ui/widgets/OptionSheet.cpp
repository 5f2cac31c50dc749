#include "ui/widgets/OptionSheet.h"

#include "ui/shell/OverlayDialog.h"
#include "ui/shell/Theme.h"

#include <QCoro/QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

OverlayDialog* OptionSheet::build(QWidget* host, const QString& title, const QList<Option>& options)
{
    auto* sheet = new OverlayDialog(host->window(), QStringLiteral("optionSheet"));
    // A sheet rises from the bottom edge instead of floating in the middle.
    if (auto* outer = qobject_cast<QVBoxLayout*>(sheet->layout())) {
        outer->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
        outer->setAlignment(sheet->card(), Qt::AlignBottom | Qt::AlignHCenter);
        outer->setContentsMargins(0, 0, 0, 0);
    }
    QWidget* card = sheet->card();
    // A sheet rises from the bottom edge: only its top corners are round.
    card->setStyleSheet(
        QStringLiteral("#%1 { border-top-left-radius: 16px; border-top-right-radius: 16px; }").arg(card->objectName()));
    card->setMinimumWidth(qMin(640, qMax(320, host->window()->width() * 2 / 3)));
    card->setAccessibleName(title);
    auto* column = sheet->content();
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);

    auto* header = new QWidget(card);
    header->setObjectName(QStringLiteral("sheetHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(16, 8, 16, 14);
    headerColumn->setSpacing(10);
    auto* handle = new QFrame(header);
    handle->setFixedSize(40, 4);
    handle->setObjectName(QStringLiteral("sheetHandle"));
    headerColumn->addWidget(handle, 0, Qt::AlignHCenter);
    auto* titleLabel = new QLabel(title, header);
    titleLabel->setObjectName(QStringLiteral("sheetTitle"));
    titleLabel->setFont(Theme::font(18, 600));
    Theme::mark(titleLabel, "tone", QStringLiteral("white"));
    titleLabel->setAlignment(Qt::AlignCenter);
    headerColumn->addWidget(titleLabel);
    column->addWidget(header);

    // Rows scroll when the window cannot show them all (the 26 years of the year sheet).
    auto* scroll = new QScrollArea(card);
    scroll->setObjectName(QStringLiteral("sheetRows"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows are the stops; the scroll area itself is no control of its own (else it takes the
    // focus first when the sheet opens, and Tab's first step lands on the first row).
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* rows = new QWidget(scroll);
    // The colour is the body's alone: a highlighted row's labels must not draw white boxes.
    rows->setObjectName(QStringLiteral("sheetRowsBody"));
    Theme::mark(rows, "role", QStringLiteral("page"));
    auto* rowColumn = new QVBoxLayout(rows);
    rowColumn->setContentsMargins(0, 0, 0, 0);
    rowColumn->setSpacing(0);
    scroll->setWidget(rows);
    const int rowsHeight = int(options.size()) * 53;
    // The whole sheet takes at most 70% of the window's height; the rows scroll inside it.
    const int most
        = host->window()->height() * 7 / 10 - header->sizeHint().height() - column->contentsMargins().bottom();
    scroll->setFixedHeight(qMax(53, qMin(rowsHeight, most)));
    column->addWidget(scroll);

    for (int i = 0; i < options.size(); ++i) {
        if (i > 0) {
            auto* line = new QFrame(rows);
            line->setFixedHeight(1);
            line->setObjectName(QStringLiteral("sheetLine"));
            rowColumn->addWidget(line);
        }
        auto* row = new QPushButton(rows);
        row->setObjectName(QStringLiteral("sheetRow%1").arg(i));
        row->setAccessibleName(options[i].second.isEmpty() ? options[i].first
                                                           : options[i].first + QLatin1Char(' ') + options[i].second);
        row->setCursor(Qt::PointingHandCursor);
        row->setFlat(true);
        row->setMinimumHeight(52);
        Theme::mark(row, "role", QStringLiteral("sheetRow"));
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(20, 0, 20, 0);
        auto* text = new QLabel(options[i].first, row);
        text->setFont(Theme::font(15, 500));
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        rowLayout->addWidget(text);
        rowLayout->addStretch();
        if (!options[i].second.isEmpty()) {
            auto* amount = new QLabel(options[i].second, row);
            amount->setFont(Theme::font(15, 600));
            amount->setAttribute(Qt::WA_TransparentForMouseEvents);
            rowLayout->addWidget(amount);
        }
        QObject::connect(row, &QPushButton::clicked, sheet, [sheet, i] { sheet->done(i + 1); });
        rowColumn->addWidget(row);
    }
    return sheet;
}

QCoro::Task<int> OptionSheet::choose(QWidget* host, QString title, QList<Option> options)
{
    QPointer<OverlayDialog> sheet = build(host, title, options);
    sheet->open();
    // Row i closes with i + 1; the barrier and Escape close with 0.
    const int result = co_await qCoro(sheet.data(), &OverlayDialog::finished);
    co_return result - 1;
}
