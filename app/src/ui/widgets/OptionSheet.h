#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <utility>

class OverlayDialog;
class QWidget;

// A modal bottom sheet: rounded top corners, a purple header with a small white handle bar and a
// white title, then one row per option (text at the left, an optional amount at the right)
// separated by thin grey lines. Tapping a row closes the sheet with that row.
class OptionSheet
{
public:
    using Option = std::pair<QString, QString>; // text, right-hand text ("" for none)

    // Builds the sheet over `host`'s window, unopened. Rows are buttons named "sheetRow<i>".
    static OverlayDialog* build(QWidget* host, const QString& title, const QList<Option>& options);
    // Opens the sheet and completes with the tapped row's index, or -1 when dismissed.
    static QCoro::Task<int> choose(QWidget* host, QString title, QList<Option> options);
};
