/*
 * Builds the message, record and confirmation dialogs on an OverlayDialog. Each sets the card
 * width, gives the card an accessible name (and a description where there is a message), fills the
 * card's content column with labels, fixed spacings and buttons, connects every button that closes
 * the dialog to done(result), and picks the control that gets focus first. Nothing is opened here:
 * the caller opens the returned dialog and listens to its finished signal. The two helpers give
 * every label and button the same fonts and theme marks.
 */
#include "ui/shell/DialogBuilder.h"

#include "ui/shell/OverlayDialog.h"
#include "ui/shell/Theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace {

// Word-wrapped, mouse-selectable text; `tone` is a theme mark the style sheet reads, and the
// object name lets each part be found by name.
QLabel* label(QWidget* parent, const QString& text, qreal size, int weight, const QString& tone, const QString& name)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(Theme::font(size, weight));
    Theme::mark(l, "tone", tone);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// A fixed 110 by 40 so a long text never widens one button; callers may change the theme role
// afterwards, as the confirmation does.
QPushButton* button(QWidget* parent, const QString& text, const QString& name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFixedSize(110, 40);
    b->setFont(Theme::font(14, 500));
    b->setAccessibleName(text);
    Theme::makePrimary(b);
    return b;
}

} // namespace

OverlayDialog* DialogBuilder::message(QWidget* host, const QString& title, const QString& message)
{
    auto* dialog = new OverlayDialog(host, QStringLiteral("messageDialog"));
    dialog->setCardWidth(400);
    // The card carries the dialog role, so the title and message are set on it rather than only on
    // the labels.
    dialog->card()->setAccessibleName(title);
    dialog->card()->setAccessibleDescription(message);
    auto* column = dialog->content();
    column->setSpacing(0);
    auto* titleLabel = label(dialog->card(), title, 20, 700, QStringLiteral("black"), QStringLiteral("dialogTitle"));
    titleLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(titleLabel);
    column->addSpacing(16);
    auto* messageLabel
        = label(dialog->card(), message, 15, 400, QStringLiteral("dialog"), QStringLiteral("dialogMessage"));
    messageLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(messageLabel);
    column->addSpacing(28);
    auto* ok = button(dialog->card(), QStringLiteral("Ok"), QStringLiteral("dialogOk"));
    column->addWidget(ok, 0, Qt::AlignCenter);
    // The dialog is the connection's context, so the connection ends when the dialog is deleted.
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->done(0); });
    dialog->setDefaultFocus(ok);
    return dialog;
}

// `printButton` must point somewhere: it is always written, nullptr unless `spec.onPrint` is set,
// and the Print button is handed back unconnected for the caller to wire.
OverlayDialog* DialogBuilder::record(QWidget* host, const Feedback::RecordDialog& spec, QPushButton** printButton)
{
    auto* dialog = new OverlayDialog(host, QStringLiteral("recordDialog"));
    dialog->setCardWidth(spec.width);
    // Chooses whether a click on the veil beside the card ends the dialog with 0.
    dialog->setBarrierDismissible(spec.closesOnTapOutside);
    dialog->card()->setAccessibleName(spec.title);
    auto* column = dialog->content();
    column->setSpacing(0);

    auto* logo = new QSvgWidget(QStringLiteral(":/lib/assets/icons/main_icon.svg"), dialog->card());
    logo->setObjectName(QStringLiteral("dialogLogo"));
    // Keeps the logo's proportions inside the 160 by 46 box instead of stretching it.
    logo->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    logo->setFixedSize(160, 46);
    column->addWidget(logo, 0, Qt::AlignCenter);
    column->addSpacing(12);
    auto* titleLabel
        = label(dialog->card(), spec.title, 20, 700, QStringLiteral("black"), QStringLiteral("dialogTitle"));
    titleLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(titleLabel);
    column->addSpacing(16);

    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(16);
    rows->setVerticalSpacing(8);
    // Only the value column stretches, so values take the spare width and sit at the right while
    // labels keep their natural width.
    rows->setColumnStretch(1, 1);
    for (int i = 0; i < spec.rows.size(); ++i) {
        auto* name = label(dialog->card(), spec.rows[i].label, 14, 600, QStringLiteral("body"),
                           QStringLiteral("rowLabel%1").arg(i));
        auto* value = label(dialog->card(), spec.rows[i].value, 14, 400, QStringLiteral("body"),
                            QStringLiteral("rowValue%1").arg(i));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Read as its value, with the row's label as what it is.
        value->setAccessibleDescription(spec.rows[i].label);
        rows->addWidget(name, i, 0);
        rows->addWidget(value, i, 1);
    }
    column->addLayout(rows);
    column->addSpacing(28);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch();
    auto* ok = button(dialog->card(), QStringLiteral("OK"), QStringLiteral("dialogOk"));
    buttons->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->done(0); });
    dialog->setDefaultFocus(ok);
    *printButton = nullptr;
    if (spec.onPrint) {
        auto* print = button(dialog->card(), QStringLiteral("Print"), QStringLiteral("dialogPrint"));
        buttons->addWidget(print);
        *printButton = print;
    }
    // Equal stretches on both sides centre the buttons, whether there is one or two.
    buttons->addStretch();
    column->addLayout(buttons);
    return dialog;
}

OverlayDialog* DialogBuilder::confirmation(QWidget* host, const Feedback::Confirmation& question)
{
    auto* dialog = new OverlayDialog(host, QStringLiteral("confirmDialog"));
    dialog->setCardWidth(400);
    // Most questions are answered with a button, never by a stray click beside the dialog.
    dialog->setBarrierDismissible(question.closesOnTapOutside);
    dialog->card()->setAccessibleName(question.title);
    dialog->card()->setAccessibleDescription(question.message);
    auto* column = dialog->content();
    column->setSpacing(0);
    auto* titleLabel
        = label(dialog->card(), question.title, 20, 700, QStringLiteral("black"), QStringLiteral("dialogTitle"));
    titleLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(titleLabel);
    column->addSpacing(16);
    auto* messageLabel
        = label(dialog->card(), question.message, 15, 400, QStringLiteral("dialog"), QStringLiteral("dialogMessage"));
    messageLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(messageLabel);
    column->addSpacing(28);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch();
    auto* cancel = button(dialog->card(), question.cancelText, QStringLiteral("dialogCancel"));
    // The outline role sets Cancel apart from the primary-styled confirm button.
    Theme::mark(cancel, "role", QStringLiteral("outline"));
    auto* confirm = button(dialog->card(), question.confirmText, QStringLiteral("dialogConfirm"));
    if (question.destructive)
        Theme::mark(confirm, "role", QStringLiteral("danger"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    buttons->addStretch();
    column->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(0); });
    // Result 1 comes only from the confirm button; Cancel and every other way through done(0),
    // such as a veil click when allowed, give 0.
    QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog] { dialog->done(1); });
    // A question that deletes something starts on the safe answer.
    dialog->setDefaultFocus(question.destructive ? cancel : confirm);
    return dialog;
}
