#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>

// The one way controllers show outcomes to the user. The desk implements it with real widgets;
// tests install a recorder that keeps what was shown.
class Feedback
{
public:
    enum class SnackbarStyle { Default, Error, Success };

    struct Row
    {
        QString label;
        QString value;
    };

    // A confirmation of an addition: the logo, a title, label/value rows, "OK" and, when a slip
    // exists, "Print". `onPrint` runs while the dialog stays open; it completes when printing ends.
    struct RecordDialog
    {
        QString title;
        QList<Row> rows;
        std::function<QCoro::Task<void>()> onPrint; // empty: no "Print" button
        int width = 450;
        bool closesOnTapOutside = false;
    };

    // A question before a deletion or another change that cannot be undone.
    struct Confirmation
    {
        QString title;
        QString message;
        QString confirmText;
        QString cancelText;
        bool destructive = false;        // the confirm button in red: the change deletes something
        bool closesOnTapOutside = false; // a tap beside the dialog counts as "cancel"
    };

    virtual ~Feedback() = default;

    // The message dialog: title, message, one "Ok" button. Returns at once.
    virtual void showCommonDialog(const QString& title, const QString& message) = 0;
    virtual void showSnackbar(const QString& title, const QString& message, SnackbarStyle style) = 0;
    // The progress indicator. Only ProgressWait opens and closes it: a request holds one.
    virtual void showProgressDialog() = 0;
    // Closes the progress indicator alone, also under other dialogs; harmless when none is open.
    virtual void hideProgressDialog() = 0;
    virtual bool isProgressDialogOpen() const = 0;
    // Completes with true when the user confirmed.
    virtual QCoro::Task<bool> confirm(Confirmation question) = 0;
    // Completes when the dialog has been closed.
    virtual QCoro::Task<void> showRecordDialog(RecordDialog dialog) = 0;

    // The installed implementation; before one is installed, a silent one that shows nothing.
    static Feedback& instance();
    // Installs `feedback` (not owned); nullptr restores the silent one.
    static void install(Feedback* feedback);
    // A number that changes with every install(): what was opened on one Feedback is not the next one's.
    static quint64 installation();
};
