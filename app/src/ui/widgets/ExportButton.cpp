/*
 * Makes a push button that exports the rows of a TableExport source to a CSV file chosen in a
 * non-blocking save dialog. refresh ties the button's enabled state to the source model's row
 * count and the loading flag. On click, openSaveDialog turns the current sheet into CSV bytes and
 * proposes a fileNameFor name in the documents folder. When a file is picked, save writes those
 * bytes and reports to the operator, and exportFinished follows.
 */
#include "ui/widgets/ExportButton.h"

#include "core/CsvWriter.h"
#include "core/Feedback.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/shell/Theme.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>

ExportButton::ExportButton(TableExport source, std::function<QString()> fileTitle, QWidget* parent)
    : QPushButton(QStringLiteral("Export"), parent)
    , m_source(std::move(source))
    , m_fileTitle(std::move(fileTitle))
{
    setObjectName(QStringLiteral("exportButton"));
    setAccessibleName(QStringLiteral("Export"));
    setToolTip(QStringLiteral("Save this list as a spreadsheet file (Ctrl+E)"));
    setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    setFont(Theme::font(14, 500));
    setFixedHeight(40);
    setMinimumWidth(96);
    setCursor(Qt::PointingHandCursor);

    // Every change in the model's rows re-runs refresh, so the button turns on when the first rows
    // arrive and off when the list empties.
    const QAbstractItemModel* model = m_source.model();
    connect(model, &QAbstractItemModel::modelReset, this, &ExportButton::refresh);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ExportButton::refresh);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ExportButton::refresh);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ExportButton::refresh);
    connect(this, &QPushButton::clicked, this, &ExportButton::openSaveDialog);
    refresh();
}

void ExportButton::setLoading(bool loading)
{
    m_loading = loading;
    refresh();
}

void ExportButton::refresh()
{
    // The button is enabled only when no load is in progress and at least one row exists.
    setEnabled(!m_loading && m_source.model()->rowCount() > 0);
}

QString ExportButton::fileNameFor(const QString& title)
{
    // Backslash, slash, colon, * ? " < > | and the control characters U+0000 to U+001F each become
    // "-". For example, "Sales: March/April" gives "Sales- March-April.csv".
    static const QRegularExpression refused(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1F]"));
    QString name = title;
    name.replace(refused, QStringLiteral("-"));
    // simplified trims both ends and collapses each run of whitespace into one space.
    name = name.simplified();
    // No hidden file, no "..": a name never climbs out of the folder.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    // A title that was empty, or held only dots, still gets a name.
    if (name.isEmpty())
        name = QStringLiteral("Export");
    return name + QStringLiteral(".csv");
}

QString ExportButton::proposedPath() const
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A missing documents folder would send the dialog to wherever the program was started.
    QDir().mkpath(documents);
    return QDir(documents).filePath(fileNameFor(m_fileTitle()));
}

QFileDialog* ExportButton::openSaveDialog()
{
    // Ctrl+E reaches the button even under a dialog drawn inside the window: that dialog holds it.
    if (!isEnabled() || OverlayDialog::topmost(window()))
        return nullptr;
    // The sheet becomes bytes here, before the dialog opens, and the lambda below keeps that copy.
    const TableExport::Sheet sheet = m_source.sheet();
    const QByteArray bytes = CsvWriter::document(sheet.headings, sheet.rows);

    auto* dialog
        = new QFileDialog(window(), QStringLiteral("Export"), proposedPath(), QStringLiteral("CSV files (*.csv)"));
    dialog->setObjectName(QStringLiteral("exportDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    // The dialog deletes itself when closed, and the lambda goes with it because the dialog is the
    // connection's context.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The button may be destroyed while the dialog is open; the file is still saved then, and the
    // QPointer only skips the signal.
    QPointer<ExportButton> self(this);
    connect(dialog, &QFileDialog::fileSelected, dialog, [self, bytes](const QString& path) {
        const bool saved = save(path, bytes);
        if (self)
            emit self->exportFinished(path, saved);
    });
    // open() shows the dialog without blocking, so this method returns the dialog at once.
    dialog->open();
    return dialog;
}

bool ExportButton::save(const QString& path, const QByteArray& bytes)
{
    // CsvWriter::save returns an empty string on success and the reason text otherwise.
    const QString reason = CsvWriter::save(path, bytes);
    const QString name = QFileInfo(path).fileName();
    if (!reason.isEmpty()) {
        Feedback::instance().showCommonDialog(QStringLiteral("Export failed"),
                                              QStringLiteral("Could not save %1: %2").arg(name, reason));
        return false;
    }
    Feedback::instance().showSnackbar(QStringLiteral("Exported"), QStringLiteral("Saved ") + name,
                                      Feedback::SnackbarStyle::Success);
    return true;
}
