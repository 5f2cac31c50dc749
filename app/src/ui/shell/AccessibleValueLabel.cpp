/*
 * Lets a marked QLabel answer screen readers as static text whose name is a caption and whose text
 * is the string it currently shows. `set` installs a factory once, marks the label with a dynamic
 * property, drops any interface already built for it that has no text support, and sets the
 * caption as the accessible name. From then on the factory builds this class only for marked
 * labels. Every query reads the label's text afresh, so a changed value needs no call here;
 * offsets are clamped, nothing is ever selected and the cursor stays at 0.
 */
#include "ui/shell/AccessibleValueLabel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVariant>

namespace {

// The dynamic property the factory checks; only `set` writes it, so unmarked labels keep their
// usual interface.
const char* const kValueLabel = "zentaraValueLabel";

// Returning nullptr leaves the object to the other factories and Qt's default interface.
QAccessibleInterface* valueLabelFactory(const QString&, QObject* object)
{
    auto* label = qobject_cast<QLabel*>(object);
    if (!label || !label->property(kValueLabel).toBool())
        return nullptr;
    return new AccessibleValueLabel(label);
}

} // namespace

void AccessibleValueLabel::set(QLabel* label, const QString& caption)
{
    // The function-local static runs the installer once per process, however many labels are set.
    static const bool installed = [] {
        QAccessible::installFactory(valueLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // Set before the query below, so if that query builds a new interface it already comes from
    // the factory and is kept.
    label->setProperty(kValueLabel, true);
    // A label made while a screen reader listens has had its plain interface made already.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label); made && !made->textInterface())
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    label->setAccessibleName(caption);
}

AccessibleValueLabel::AccessibleValueLabel(QLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{}

// The text interface is this object's second base; every other type goes to QAccessibleWidget.
void* AccessibleValueLabel::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleValueLabel::value() const
{
    return static_cast<QLabel*>(widget())->text();
}

QString AccessibleValueLabel::text(QAccessible::Text t) const
{
    // Value always gives the shown text; Description gives it too, unless the widget has its own
    // description, which is then returned.
    if (t == QAccessible::Value || (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()))
        return value();
    return QAccessibleWidget::text(t);
}

void AccessibleValueLabel::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString AccessibleValueLabel::text(int startOffset, int endOffset) const
{
    const QString shown = value();
    // Example: shown "0912" (size 4); text(2, 10) clamps to 2..4 and gives "12"; text(3, 1) raises
    // the end to 3 and gives "".
    startOffset = qBound(0, startOffset, int(shown.size()));
    endOffset = qBound(startOffset, endOffset, int(shown.size()));
    return shown.mid(startOffset, endOffset - startOffset);
}

int AccessibleValueLabel::characterCount() const
{
    return int(value().size());
}

// x is the width of the text before `offset`, and the row is centred: a label 30 high with a font
// 16 high gives a top of 7. The rect is mapped to screen coordinates; an offset outside the text
// gives a null rect.
QRect AccessibleValueLabel::characterRect(int offset) const
{
    // One line of text, drawn from the label's left: enough for a reader's highlight.
    const QString shown = value();
    if (offset < 0 || offset >= shown.size())
        return {};
    const QFontMetrics metrics(widget()->font());
    const int x = metrics.horizontalAdvance(shown.left(offset));
    const QRect local(x, (widget()->height() - metrics.height()) / 2, metrics.horizontalAdvance(shown.at(offset)),
                      metrics.height());
    return QRect(widget()->mapToGlobal(local.topLeft()), local.size());
}

// Measures from the label's left edge, as characterRect does: the first prefix wider than the
// point's x names the character. A point past the end of the text, or any point when the text is
// empty, gives -1.
int AccessibleValueLabel::offsetAtPoint(const QPoint& point) const
{
    const QString shown = value();
    const QFontMetrics metrics(widget()->font());
    const int x = widget()->mapFromGlobal(point).x();
    for (int i = 0; i < shown.size(); ++i) {
        if (metrics.horizontalAdvance(shown.left(i + 1)) > x)
            return i;
    }
    return -1;
}

// No formatting runs: an empty attribute string over an empty range at `offset`.
QString AccessibleValueLabel::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}
