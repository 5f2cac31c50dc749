/*
 * Shows the gym's admins in a list with grey headings, an export button and a menu on each row.
 * The constructor builds the card and starts getAdmins, which awaits the controller and fills the
 * model. A click on the dots, or Enter, opens the row menu, whose entries copy the row's user name
 * and password into a details dialog or a confirm dialog. Confirming runs deleteAdmin, which
 * closes the dialog and reloads the list when the service deleted the admin. Both coroutines hold
 * a QPointer to the widget and a shared_ptr to the controller, so a widget destroyed mid-await is
 * noticed.
 */
#include "ui/admin/AllAdmins.h"

#include "core/BidiText.h"

#include "controllers/AllAdminsController.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "core/Feedback.h"
#include "ui/admin/AdminListModel.h"
#include "ui/admin/AdminRowDelegate.h"
#include "ui/shell/DialogBuilder.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/ExportButton.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/ListShell.h"
#include "ui/widgets/RowMenu.h"
#include "ui/widgets/RowMenuIcon.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The grey column headings, laid out over the list's rows with the rows' own weights, so they
// line up whether or not the list shows a scroll bar.
class AdminHeadings : public QWidget
{
public:
    // The headings watch the viewport, whose width leaves out the scroll bar, so columns computed
    // from it match the rows.
    AdminHeadings(QWidget* rows, QWidget* parent)
        : QWidget(parent)
        , m_rows(rows)
    {
        setFixedHeight(40);
        setAccessibleName(QStringLiteral("Admin, Type, Username"));
        m_rows->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A viewport resize, e.g. a scroll bar appearing, changes the column widths, so the
        // headings repaint; the event still goes on to the viewport.
        if (watched == m_rows && event->type() == QEvent::Resize)
            update();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(Theme::font(14, 500));
        p.setPen(Theme::slate400);
        const QList<QRect> cols = AdminRowDelegate::columns(QRect(0, 0, m_rows->width(), height()));
        p.drawText(cols[0].adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Admin"));
        p.drawText(cols[1], Qt::AlignCenter, QStringLiteral("Type"));
        p.drawText(cols[2], Qt::AlignCenter, QStringLiteral("Username"));
    }

private:
    QWidget* m_rows;
};

} // namespace

AllAdmins::AllAdmins(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<AllAdminsController>())
{
    setObjectName(QStringLiteral("AllAdmins"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 24, 24);
    auto* card = FormKit::card(this, QStringLiteral("allAdminsCard"));
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(4);
    // No empty text: the list always holds the super-admin.
    m_body = new ListShell({ListShell::Spinner::Bar, QStringLiteral("adminsLoading"), QStringLiteral("Loading admins"),
                            Qt::AlignHCenter | Qt::AlignTop},
                           QString(), QString(), card);

    m_model = new AdminListModel(this);
    m_view = m_body->setRowList(QStringLiteral("adminList"), QStringLiteral("All Admins"), m_model);
    Theme::mark(m_view, "role", QStringLiteral("whiteList"));
    // Parented to the view so it is destroyed with it, since setItemDelegate does not take
    // ownership.
    auto* delegate = new AdminRowDelegate(m_view);
    m_view->setItemDelegate(delegate);
    column->addWidget(new AdminHeadings(m_view->viewport(), card));
    column->addWidget(m_body, 1);

    // The delegate reports the row and the click point, and that point places the popup.
    connect(delegate, &AdminRowDelegate::menuClicked, this,
            [this](const QModelIndex& index, const QPoint& pos) { openRowMenu(index.row(), pos); });
    // The keyboard reaches the row menu too: Enter on the current row.
    connect(m_view, &QListView::activated, this, [this](const QModelIndex& index) {
        // Enter gives no mouse point, so the menu opens at the centre of the row, mapped from
        // viewport to screen coordinates.
        openRowMenu(index.row(), m_view->viewport()->mapToGlobal(m_view->visualRect(index).center()));
    });

    // The export holds the drawn columns: names and user names, never a password.
    using Column = TableExport::Column;
    // Each export column reads the same model role the delegate draws, so the file matches the
    // screen.
    const QList<Column> columns{{QStringLiteral("Admin"), 0, AdminListModel::NameRole},
                                {QStringLiteral("Type"), 0, AdminListModel::TypeLabelRole},
                                {QStringLiteral("Username"), 0, AdminListModel::UsernameRole}};
    // The name is a lambda, so it reads the current date each time ExportButton calls it rather
    // than once here.
    m_export = new ExportButton(
        TableExport(m_model, columns), [] { return QStringLiteral("All Admins ") + Commons::getCurrentDate(); }, card);
    auto* exportRow = new QHBoxLayout;
    exportRow->addStretch();
    exportRow->addWidget(m_export);
    // Index 0 puts the export row above the headings added earlier.
    column->insertLayout(0, exportRow);
    m_body->setExportButton(m_export);

    // Starts the first load; the constructor does not wait for the returned task.
    getAdmins();
}

AllAdmins::~AllAdmins() = default;

void AllAdmins::redraw()
{
    // The loading state lives in m_loading and redraw only passes it to the shell, so set the flag
    // before calling it.
    m_body->setLoading(m_loading);
}

QCoro::Task<void> AllAdmins::getAdmins()
{
    // self becomes null if the widget is destroyed during the await, and the shared_ptr copy keeps
    // the controller alive on its own.
    QPointer<AllAdmins> self(this);
    const std::shared_ptr<AllAdminsController> controller = m_controller;
    m_loading = true;
    redraw();
    QList<Admin> admins = co_await controller->fetchAdmins();
    // A destroyed widget ends the load without touching the model or emitting adminsLoaded.
    if (!self)
        co_return;
    m_model->setAdmins(std::move(admins));
    m_loading = false;
    redraw();
    emit adminsLoaded();
}

void AllAdmins::openRowMenu(int row, const QPoint& globalPos)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Copies: a reload may replace the list while the menu or a dialog is open.
    const Admin admin = m_model->adminAt(row);
    const QString username = admin.username.value_or(QString());
    const QString password = admin.password.value_or(QString());
    // The row menu's two icons are in the accent purple: a key for the password, a bin for deleting.
    RowMenu::popup(this, QStringLiteral("adminRowMenu"),
                   {{RowMenuIcon::icon(QStringLiteral("key"), Theme::accent),
                     QStringLiteral("Show Password"),
                     QStringLiteral("1"),
                     {},
                     [this, username, password] { showPasswordDialog(username, password); }},
                    {RowMenuIcon::icon(QStringLiteral("delete"), Theme::accent),
                     QStringLiteral("Delete"),
                     QStringLiteral("2"),
                     {},
                     [this, username] { showDeleteDialog(username); }}},
                   globalPos);
}

// The password appears here in plain text, unlike in the list rows and the export, which leave it
// out.
void AllAdmins::showPasswordDialog(const QString& username, const QString& password)
{
    Feedback::RecordDialog dialog;
    dialog.title = QStringLiteral("Login Details");
    dialog.rows = {{QStringLiteral("Username"), username}, {QStringLiteral("Password"), password}};
    dialog.width = 400;
    dialog.closesOnTapOutside = true;
    Feedback::instance().showRecordDialog(std::move(dialog));
}

OverlayDialog* AllAdmins::showDeleteDialog(const QString& username)
{
    OverlayDialog* dialog = DialogBuilder::message(window(), QStringLiteral("Delete Admin"),
                                                   QStringLiteral("Are you sure to delete member ")
                                                       + BidiText::isolate(username) + QStringLiteral(" ?"));
    dialog->setObjectName(QStringLiteral("deleteAdminDialog"));
    // Its one button deletes; only a deletion the service made closes the dialog.
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("dialogOk"));
    ok->setText(QStringLiteral("OK"));
    ok->setAccessibleName(QStringLiteral("OK"));
    // Cuts the button's own connections to the dialog, so a click no longer closes it; only
    // deleteAdmin decides when it closes.
    ok->disconnect(dialog);
    // The dialog is the context object, so the connection dies with it, and the QPointer lets
    // deleteAdmin notice if the dialog closes while the deletion is awaited.
    connect(ok, &QPushButton::clicked, dialog,
            [this, dialog = QPointer<OverlayDialog>(dialog), username] { deleteAdmin(dialog, username); });
    dialog->open();
    return dialog;
}

QCoro::Task<void> AllAdmins::deleteAdmin(QPointer<OverlayDialog> dialog, QString username)
{
    QPointer<AllAdmins> self(this);
    const std::shared_ptr<AllAdminsController> controller = m_controller;
    // Looked up again and held as a QPointer, because the dialog may be gone by the time the
    // service answers.
    QPointer<QPushButton> ok = dialog ? dialog->findChild<QPushButton*>(QStringLiteral("dialogOk")) : nullptr;
    if (ok)
        ok->setEnabled(false); // one deletion at a time
    const QString result = co_await controller->deleteAdminPlease(username);
    // Re-enabled before the result is checked, so a failed deletion can be tried again from the
    // same dialog.
    if (ok)
        ok->setEnabled(true);
    // Any text other than AllAdminsController::ok is a failure. For an ordinary admin the dialog
    // then stays open with no message; only the super-admin case closes it and explains.
    if (result != AllAdminsController::ok) {
        // The service keeps the super-admin, or nobody could manage the staff: say so instead of
        // leaving the question open without a word.
        if (self && self->isSuperAdmin(username)) {
            if (dialog)
                dialog->done(0);
            Commons::showCommonDialog(QStringLiteral("Delete Admin"),
                                      QStringLiteral("The super-admin cannot be deleted."));
        }
        co_return;
    }
    // Success closes the dialog first, then reloads, so the list shows what the service holds
    // after the deletion.
    if (dialog)
        dialog->done(0);
    // Awaited so this task ends only after the reload; self guards against a widget destroyed
    // while the deletion ran.
    if (self)
        co_await self->getAdmins();
}

bool AllAdmins::isSuperAdmin(const QString& username) const
{
    // Scans the loaded rows, and the first row with a matching user name decides, where type "1"
    // marks the super-admin. A name no longer in the list gives false.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const Admin admin = m_model->adminAt(row);
        if (admin.username.value_or(QString()) == username)
            return admin.type.value_or(QString()) == QLatin1String("1");
    }
    return false;
}
