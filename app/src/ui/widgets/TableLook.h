#pragma once

class QTableView;

// The one look of every record list drawn as a table (stock, sales, expenses): white header of
// grey-bordered titles, rows of at least `rowHeight` that grow with wrapped text and keep their
// height when the list is read again, a narrow number column first and the row menu's dots last.
class TableLook
{
public:
    static constexpr int rowHeight = 60;
    static constexpr int headerHeight = 48;
    static constexpr int numberWidth = 56;
    static constexpr int menuWidth = 56;

    // Sets the look on `view`, whose model's first column numbers the rows and last holds the menu.
    static void apply(QTableView* view);
    // Fits the rows to their text after the rows changed, never lower than `rowHeight`.
    static void fitRows(QTableView* view);
};
