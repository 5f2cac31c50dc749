#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The white rounded card the fee section's list screens draw on, with the small pieces their top
// rows share: a caption over a control, the purple action button and the grey count text.
class FeeCard : public QWidget
{
    Q_OBJECT
public:
    // Fills `screen` (with the page's margins) and returns the card; `column()` takes its content.
    explicit FeeCard(QWidget* screen);

    QVBoxLayout* column() const { return m_column; }

    // `caption` (semi-bold, 15) over `control`.
    static QWidget* captioned(QWidget* parent, const QString& caption, QWidget* control);
    static QPushButton* actionButton(QWidget* parent, const QString& text, const QString& objectName);
    static QLabel* countLabel(QWidget* parent, const QString& objectName);
    // Puts `right` at the right end of the line `left` takes in the card's column.
    void addAtRightOf(QWidget* left, QWidget* right);

private:
    QVBoxLayout* m_column;
};
