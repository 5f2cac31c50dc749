/*
 * Builds the fixed 70 by 70 progress box: it takes the busy progress-bar role first in the
 * constructor, uses the caption as its accessible name, and centres a 50 by 50 looping animation
 * inside 10-pixel margins.
 */
#include "ui/shell/CupertinoProgressDialog.h"

#include "ui/shell/AccessibleRole.h"
#include "ui/shell/LottieView.h"

#include <QVBoxLayout>

CupertinoProgressDialog::CupertinoProgressDialog(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
{
    setFixedSize(70, 70);
    AccessibleRole::set(this, QAccessible::ProgressBar, true);
    setAccessibleName(text);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    auto* animation = new LottieView(QStringLiteral(":/lib/assets/icons/zentara_logo_loading.json"), this);
    animation->setObjectName(QStringLiteral("loadingAnimation"));
    animation->setFixedSize(50, 50);
    layout->addWidget(animation, 0, Qt::AlignCenter);
}
