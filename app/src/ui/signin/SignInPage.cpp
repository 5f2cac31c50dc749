/*
 * The two-half sign-in layout that subclasses fill with their own inputs. The constructor builds
 * the picture, the logo and a heading column, and keeps the column's layout so that addInput and
 * addPasswordInput can append to it. finishForm must come after the last input: it adds Login and
 * chains the tab order through the inputs in the order they were added. Each input is bound both
 * ways to an Observable, and Enter in an input clicks Login once it exists. showEvent applies the
 * password mask again after polishing and gives the first input the focus on the first show only.
 */
#include "ui/signin/SignInPage.h"

#include "core/Feedback.h"
#include "ui/shell/Theme.h"
#include "ui/signin/ScaledPicture.h"
#include "ui/widgets/EyeIcon.h"
#include "ui/widgets/HeadingTextW700.h"
#include "ui/widgets/Headingdescription.h"
#include "ui/widgets/Textformfield1.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTimer>
#include <QVBoxLayout>

SignInPage::SignInPage(const QString& heading, const QString& description, QWidget* parent)
    : QWidget(parent)
{
    // Without auto-fill the palette's Window colour is not painted, so the white would not show.
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    setPalette(page);

    auto* halves = new QHBoxLayout(this);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(0);

    auto* picture = new ScaledPicture(QStringLiteral(":/lib/assets/images/loginscreenimage.jpg"), this);
    picture->setObjectName(QStringLiteral("signInPicture"));
    // The picture and the right half both take stretch 1, so they split the width evenly.
    halves->addWidget(picture, 1);

    auto* right = new QWidget(this);
    // Ignored horizontally so the form's own width does not pull the even split one way.
    right->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(24, 40, 24, 24);
    rightLayout->setSpacing(0);

    auto* logo = new QSvgWidget(QStringLiteral(":/lib/assets/icons/main_icon.svg"), right);
    logo->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    logo->setFixedSize(100, 70);
    rightLayout->addWidget(logo, 0, Qt::AlignHCenter);
    // Stretch 1 above and 2 below: the form sits one third of the way down the free height.
    rightLayout->addStretch(1);

    auto* column = new QWidget(right);
    column->setObjectName(QStringLiteral("signInForm"));
    column->setMaximumWidth(450);
    // Fixed vertically, so the column keeps its natural height and the stretches take all the
    // spare height.
    column->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_column = new QVBoxLayout(column);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);

    auto* title = new HeadingTextW700(heading, false, 22, Theme::black.rgba(), column);
    title->setObjectName(QStringLiteral("signInHeading"));
    m_column->addWidget(title);
    auto* line = new Headingdescription(description, 14, false, Theme::grey600.rgba(), column);
    line->setObjectName(QStringLiteral("signInDescription"));
    m_column->addWidget(line);
    m_column->addSpacing(8);

    auto* centring = new QHBoxLayout;
    centring->addStretch(1);
    // The column's stretch of 450 against 1 on each side gives it nearly all spare width up to its
    // 450 maximum; the rest is split evenly, e.g. 652 available leaves 101 on each side.
    centring->addWidget(column, 450);
    centring->addStretch(1);
    rightLayout->addLayout(centring);
    rightLayout->addStretch(2);

    halves->addWidget(right, 1);
}

QLineEdit* SignInPage::addInput(const QString& label, const QString& hint, Observable<QString>& value,
                                const QString& objectName)
{
    auto* field = new Textformfield1(label, false, nullptr, this);
    QLineEdit* input = field->field();
    input->setObjectName(objectName);
    input->setPlaceholderText(hint);
    m_column->addWidget(field);

    // The text comparisons here and below stop each side from writing back a value it just
    // received, which would otherwise echo between the two handlers.
    value.subscribe(input, [input](const QString& text) {
        if (input->text() != text)
            input->setText(text);
    });
    // `value` is captured by reference, so the Observable must outlive this input.
    connect(input, &QLineEdit::textChanged, this, [&value](const QString& text) {
        if (value.value() != text)
            value.set(text);
    });
    // Enter in any input presses "Login" (the button exists by the time anyone types).
    connect(input, &QLineEdit::returnPressed, this, [this] {
        // m_login is null until finishForm runs.
        if (m_login && m_login->isEnabled())
            m_login->click();
    });
    // The order of m_inputs sets the tab chain and which input gets the first focus.
    m_inputs.append(input);
    return input;
}

QLineEdit* SignInPage::addPasswordInput(Observable<QString>& value)
{
    m_password = addInput(QStringLiteral("Password"), QStringLiteral("Enter your password"), value,
                          QStringLiteral("passwordInput"));
    // Masked with "•" whatever the platform style would pick.
    m_password->setStyleSheet(m_password->styleSheet()
                              + QStringLiteral("QLineEdit { lineedit-password-character: 8226; }"));
    m_eye = m_password->addAction(EyeIcon::crossed(), QLineEdit::TrailingPosition);
    m_eye->setObjectName(QStringLiteral("passwordEye"));
    connect(m_eye, &QAction::triggered, this, [this] { setPasswordMasked(!m_passwordMasked); });
    // Applies the masked state now; showEvent applies it again once the style sheet is in force.
    setPasswordMasked(true);
    return m_password;
}

void SignInPage::setPasswordMasked(bool masked)
{
    // Stored first, so a call made before the password input exists is remembered and applied by
    // showEvent.
    m_passwordMasked = masked;
    if (!m_password)
        return;
    // A line edit reads its mask character from the style only on a style change; before it
    // is polished that is the platform's, so it is asked to read it again.
    m_password->ensurePolished();
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(m_password, &styleChange);
    m_password->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    // The label names what the next click does, and serves both as tooltip and as the action's
    // text.
    m_eye->setIcon(masked ? EyeIcon::crossed() : EyeIcon::open());
    const QString text = masked ? QStringLiteral("Show password") : QStringLiteral("Hide password");
    m_eye->setText(text);
    m_eye->setToolTip(text);
}

void SignInPage::finishForm()
{
    // Adds to the column's spacing of 16, so Login stands 24 below the last input.
    m_column->addSpacing(8);
    m_login = new QPushButton(QStringLiteral("Login"), this);
    m_login->setObjectName(QStringLiteral("loginButton"));
    m_login->setFixedHeight(50);
    m_login->setFont(Theme::font(16, 600));
    Theme::makePrimary(m_login);
    m_column->addWidget(m_login);
    connect(m_login, &QPushButton::clicked, this, [this] {
        // One sign-in at a time: while one is under way the indicator is up and nothing starts.
        if (!Feedback::instance().isProgressDialogOpen())
            login();
    });

    // Links each input to the next and the last to Login: with ID, username and password that is
    // ID, username, password, Login.
    QWidget* previous = nullptr;
    for (QLineEdit* input : m_inputs) {
        if (previous)
            setTabOrder(previous, input);
        previous = input;
    }
    // With no inputs, no tab order is set.
    if (previous)
        setTabOrder(previous, m_login);
}

void SignInPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Polished now: the mask character is the style sheet's.
    setPasswordMasked(m_passwordMasked);
    // Focus is placed only on the first show, so showing the screen again leaves it where the user
    // put it.
    if (m_focusGiven || m_inputs.isEmpty())
        return;
    m_focusGiven = true;
    m_inputs.first()->setFocus(Qt::OtherFocusReason);
}
