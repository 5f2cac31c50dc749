/*
 * Shows one page at a time in a stack: a loading page, an optional empty-text note, and the rows
 * view that setRows adds later. refresh() picks the current page from the loading flag, whether a
 * note exists and the model's row count. setLoading both switches pages and passes the flag to an
 * attached export button. showInstead puts a screen's own page on top until the next refresh().
 * shownPage() reports the visible page by name.
 */
#include "ui/widgets/ListShell.h"

#include "ui/shell/Theme.h"
#include "ui/widgets/ExportButton.h"
#include "ui/widgets/LoadingSpinner.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QVBoxLayout>

ListShell::ListShell(const Loading& loading, const QString& emptyText, const QString& emptyName, QWidget* parent)
    : QStackedWidget(parent)
{
    // The bar's object and accessible names come straight from `loading`. The circle's page keeps
    // the spinner's default names when these are empty.
    if (loading.spinner == Spinner::Bar) {
        m_loadingPage = new QWidget(this);
        auto* loadingLayout = new QVBoxLayout(m_loadingPage);
        auto* bar = new QProgressBar(m_loadingPage);
        bar->setObjectName(loading.objectName);
        bar->setAccessibleName(loading.accessibleName);
        // A range of (0, 0) turns QProgressBar into a busy indicator that slides with no
        // percentage.
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedSize(220, 6);
        Theme::mark(bar, "role", QStringLiteral("spinner"));
        loadingLayout->addWidget(bar, 0, loading.alignment);
    } else {
        m_loadingPage = LoadingSpinner::page(this, loading.objectName, loading.accessibleName);
    }
    addWidget(m_loadingPage);

    // Only a null QString skips the note: an empty but non-null text still adds a blank note page
    // that refresh() can show.
    if (!emptyText.isNull()) {
        m_empty = note(emptyText, emptyName, this);
        addWidget(m_empty);
    }
}

QLabel* ListShell::note(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Theme::font(16, 500));
    Theme::mark(label, "tone", QStringLiteral("muted"));
    return label;
}

// The rows page is added after the loading and note pages. The refresh() at the end shows it at
// once unless loading or empty.
void ListShell::setRows(QWidget* rows, const QAbstractItemModel* model)
{
    m_rows = rows;
    m_model = model;
    addWidget(rows);
    refresh();
}

QListView* ListShell::setRowList(const QString& objectName, const QString& accessibleName, QAbstractItemModel* model)
{
    auto* view = new QListView(this);
    view->setObjectName(objectName);
    view->setAccessibleName(accessibleName);
    view->setModel(model);
    // Every row has the same height: the view then lays out thousands of rows without measuring each.
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFrameShape(QFrame::NoFrame);
    setRows(view, model);
    return view;
}

void ListShell::setExportButton(ExportButton* button)
{
    m_export = button;
    // A button attached in the middle of a load gets the current state immediately, not only on
    // the next setLoading call.
    m_export->setLoading(m_loading);
}

void ListShell::setLoading(bool loading)
{
    m_loading = loading;
    if (m_export)
        m_export->setLoading(loading);
    refresh();
}

void ListShell::refresh()
{
    // Loading wins over everything. The note needs both a note page and no rows (or no model). If
    // none of the three cases holds, the current page stays as it is. Example: a model with 0 rows
    // and a null emptyText shows the empty rows view. Any page put up by showInstead is replaced
    // here.
    if (m_loading)
        setCurrentWidget(m_loadingPage);
    else if (m_empty && (!m_model || m_model->rowCount() == 0))
        setCurrentWidget(m_empty);
    else if (m_rows)
        setCurrentWidget(m_rows);
}

void ListShell::showInstead(QWidget* page)
{
    // The page is added only if the stack lacks it, so repeated calls with the same page never add
    // it twice.
    if (indexOf(page) < 0)
        addWidget(page);
    // While loading, the page is added but not shown. When loading ends, refresh() chooses the
    // spinner, note or rows, not this page.
    if (!m_loading)
        setCurrentWidget(page);
}

QString ListShell::shownPage() const
{
    if (currentWidget() == m_loadingPage)
        return QStringLiteral("loading");
    if (m_empty && currentWidget() == m_empty)
        return QStringLiteral("empty");
    if (currentWidget() == m_rows)
        return QStringLiteral("rows");
    // Any other page is named by its object name, so a page passed to showInstead should carry
    // one.
    return currentWidget() ? currentWidget()->objectName() : QString();
}

void ListShell::setEmptyText(const QString& text)
{
    if (m_empty)
        m_empty->setText(text);
}
