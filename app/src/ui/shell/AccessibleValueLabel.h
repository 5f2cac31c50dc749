#pragma once

#include <QAccessibleTextInterface>
#include <QAccessibleWidget>

class QLabel;

// A label that shows a value under a caption shown beside it ("Phone and Whatsapp" / the number):
// a screen reader hears the caption as its name and reads the value as its text, as it reads a
// field, instead of a second copy of the caption or the bare value with no caption.
class AccessibleValueLabel : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    // Where the label is made, before it is shown.
    static void set(QLabel* label, const QString& caption);

    explicit AccessibleValueLabel(QLabel* label);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    // Read-only text: no selection, the cursor at the start.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QString value() const;
};
