#pragma once

#include <QAbstractButton>
#include <QIcon>

// A box that shows a chosen value with a drop-down arrow (or an icon such as the calendar) at its
// right, and opens a choice when tapped: the package, purpose and date boxes of the member forms.
class SelectBox : public QAbstractButton
{
    Q_OBJECT
public:
    // `name` is what a screen reader announces (the heading above the box).
    SelectBox(const QString& name, const QIcon& icon = QIcon(), QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_icon;
};
