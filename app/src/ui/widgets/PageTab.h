#pragma once

#include <QPushButton>

// One tab of a page's row of tabs: a checkable button, one checked in its row at a time. A screen
// reader meets it as a page tab that says whether it is selected, and switches the page through
// its press action exactly like a tap (a plain checkable button offers a toggle action instead,
// which checks it without the click that switches the page).
class PageTab : public QPushButton
{
    Q_OBJECT
public:
    PageTab(const QString& text, QWidget* parent = nullptr);
};
