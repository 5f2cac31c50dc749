#pragma once

#include <QPointer>
#include <QStackedWidget>
#include <QString>

class ExportButton;
class QAbstractItemModel;
class QLabel;
class QListView;

// The body of a list: a spinner while it loads, a grey text when it has no rows, else the rows'
// view. The model's row count decides between the text and the rows; a screen may show a page of
// its own instead of the rows (a search that matches nobody). The list's "Export" button, when
// it has one, is off while the list loads.
class ListShell : public QStackedWidget
{
    Q_OBJECT
public:
    enum class Spinner { Circle, Bar };
    // What shows while the list loads: a spinning circle or a thin sliding bar, with its object
    // and accessible names (the circle's own ones when empty); the bar stands where `alignment` says.
    struct Loading
    {
        Spinner spinner = Spinner::Circle;
        QString objectName;
        QString accessibleName;
        Qt::Alignment alignment = Qt::AlignCenter;
    };

    // `emptyText` (named `emptyName`) shows when the model has no rows; with no text at all the
    // list shows its (empty) rows instead.
    ListShell(const Loading& loading, const QString& emptyText, const QString& emptyName, QWidget* parent = nullptr);

    // The view that shows the rows of `model`; set once.
    void setRows(QWidget* rows, const QAbstractItemModel* model);
    // Sets as the rows a list of `model` whose rows a delegate draws, all of one height, with
    // no frame and no selection.
    QListView* setRowList(const QString& objectName, const QString& accessibleName, QAbstractItemModel* model);
    void setExportButton(ExportButton* button);

    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    // Shows the spinner, the empty text or the rows, after the loading state and the model.
    void refresh();
    // Shows `page` (added once) until the next refresh(); while loading the spinner stays.
    void showInstead(QWidget* page);

    // "loading", "empty", "rows" or the object name of a page shown instead.
    QString shownPage() const;
    QLabel* emptyLabel() const { return m_empty; }
    void setEmptyText(const QString& text);

    // A centred grey note in the look of the empty text, for a page of a screen's own.
    static QLabel* note(const QString& text, const QString& objectName, QWidget* parent);

private:
    QWidget* m_loadingPage = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_rows = nullptr;
    const QAbstractItemModel* m_model = nullptr;
    QPointer<ExportButton> m_export;
    bool m_loading = false;
};
