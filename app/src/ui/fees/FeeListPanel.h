#pragma once

#include <QStackedWidget>

class QAbstractItemModel;
class QLabel;
class QTableView;

// The body of a fee section list: a progress indicator while loading, a text when there are no
// rows, else the model's rows under its column headings in a table view drawn by FeeRowDelegate.
// Columns share the width by the weights the model gives (FeeRowDelegate::WeightRole); every row
// has one height, so the view lays out thousands of rows without measuring each. A tap on a photo
// opens it over the window; a tap on a row's dots, or Enter on a row, asks for its menu.
class FeeListPanel : public QStackedWidget
{
    Q_OBJECT
public:
    // `name` is the list's accessible name and the stem of its children's object names
    // ("<name>Table", "<name>Loading", "<name>Empty").
    FeeListPanel(const QString& name, QAbstractItemModel* model, const QString& emptyText, QWidget* parent = nullptr);

    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    // Shows the rows, or the empty text when the model has none (unless loading).
    void refresh();
    void setEmptyText(const QString& text);

    QTableView* table() const { return m_table; }
    QLabel* emptyLabel() const { return m_empty; }

signals:
    void menuRequested(int row, const QPoint& globalPos);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutColumns();
    int menuColumn(int row) const;

    QAbstractItemModel* m_model;
    QTableView* m_table = nullptr;
    QLabel* m_empty = nullptr;
    bool m_loading = false;
};
