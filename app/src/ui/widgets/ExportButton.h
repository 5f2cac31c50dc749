#pragma once

#include "ui/widgets/TableExport.h"

#include <QByteArray>
#include <QPushButton>

#include <functional>

class QFileDialog;

// "Export" (Ctrl+E) on a list screen: asks where to save what the list shows now, proposing
// "<title>.csv" in the documents folder, and writes it as a spreadsheet file. The dialog does not
// block; a save that fails says why in the message dialog, one that succeeds says so in a snackbar.
// Disabled while the list loads or has no rows.
class ExportButton : public QPushButton
{
    Q_OBJECT
public:
    // `fileTitle` is asked at each export: the screen's title and the month or day it shows.
    ExportButton(TableExport source, std::function<QString()> fileTitle, QWidget* parent = nullptr);

    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    const TableExport& source() const { return m_source; }

    // "<title>.csv" in the documents folder, with what a file name cannot hold replaced.
    QString proposedPath() const;
    // Opens the save dialog on a copy of the list as it is now (a reload meanwhile changes nothing);
    // nothing while the button is off or a dialog inside the window is open.
    QFileDialog* openSaveDialog();
    // Writes `bytes` to `path` and tells the operator how it went; true when saved.
    static bool save(const QString& path, const QByteArray& bytes);
    // `title` as a file name: path separators and characters Windows refuses become "-".
    static QString fileNameFor(const QString& title);

signals:
    // Each finished save, saved or not (for tests that wait).
    void exportFinished(const QString& path, bool saved);

private:
    void refresh();

    TableExport m_source;
    std::function<QString()> m_fileTitle;
    bool m_loading = false;
};
