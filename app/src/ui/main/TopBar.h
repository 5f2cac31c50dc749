#pragma once

#include <QWidget>

class AdminCard;
class HeadingTextW600;

// The bar above a section's content: the heading text of Commons on the left, the admin card on
// the right. The heading follows Commons::headingText by itself.
class TopBar : public QWidget
{
    Q_OBJECT
public:
    explicit TopBar(QWidget* parent = nullptr);

    QString headingText() const;
    AdminCard* adminCard() const { return m_card; }

private:
    HeadingTextW600* m_heading;
    AdminCard* m_card;
};
