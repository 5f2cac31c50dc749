/*
 * Drives the main window in UI tests: it opens the window through the Navigator, waits for loading
 * to end, checks the layout and saves pictures. cutTexts runs several checks over each visible
 * widget: sideways scrolling, headings too narrow, labels and buttons too small or clipped by a
 * parent, and overlapping siblings. It then renders the window through DrawnTextRecorder to catch
 * painted text shortened with an ellipsis that no tooltip completes. Each helper in the anonymous
 * namespace answers one of those questions for a single widget.
 */
#include "MainWindowDriver.h"

#include "DrawnTextRecorder.h"
#include "ui/shell/CupertinoProgressDialog.h"
#include "ui/shell/Navigator.h"
#include "ui/widgets/LoadingSpinner.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

#include <QDir>

MainScreen* MainWindowDriver::open(const QSize& size)
{
    auto* main = new MainScreen;
    Navigator::instance().push(main);
    QWidget* window = Navigator::instance().window();
    window->resize(size);
    window->show();
    // qWaitForWindowExposed waits until the window is on screen or its timeout passes; on failure
    // the caller gets nullptr for its QVERIFY.
    return QTest::qWaitForWindowExposed(window) ? main : nullptr;
}

void MainWindowDriver::shoot(QWidget* window, const QString& picture, const QList<QWidget*>& unclipped, int settleMs)
{
    // Let the new screen be laid out before it is measured.
    QTest::qWait(settleMs);
    // Each listed widget's rectangle, mapped into window coordinates, must lie wholly inside the
    // window's rectangle; a failure names the widget's object name.
    for (QWidget* w : unclipped) {
        const QRect area(w->mapTo(window, QPoint(0, 0)), w->size());
        QVERIFY2(window->rect().contains(area), qPrintable(w->objectName()));
    }
    savePicture(window, picture);
}

void MainWindowDriver::savePicture(QWidget* window, const QString& picture)
{
    const QByteArray target = qgetenv("ZENTARA_SCREENSHOT_DIR");
    // Nothing is saved without the screenshot directory variable or a picture name, so runs that
    // only check the layout write no files.
    if (target.isEmpty() || picture.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(target));
    QVERIFY(window->grab().save(QString::fromLocal8Bit(target) + QLatin1Char('/') + picture));
}

namespace {

QString describe(const QWidget* w, const QString& text, const char* fault)
{
    return QStringLiteral("%1 %2: '%3' %4")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text, QString::fromLatin1(fault));
}

bool insideScrollingList(const QWidget* w, const QWidget* window)
{
    // A parent that is the viewport of a scroll area means the widget sits in scrolling content,
    // where a cut at the bottom is expected.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
            return true;
    return false;
}

// The part of `w` that its parents let through, in its own coordinates.
QRect shownPart(const QWidget* w, const QWidget* window)
{
    QRect shown = w->rect();
    QPoint offset(0, 0);
    // Each ancestor's position is added to the offset, and the rectangle is cut by the parent's
    // rectangle shifted back into w's coordinates. For example, a 120-wide w at x=10 in a 100-wide
    // parent keeps x 0..89.
    for (const QWidget* p = w; p != window && p->parentWidget(); p = p->parentWidget()) {
        offset += p->pos();
        shown &= p->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

bool fitsText(const QWidget* w, const QString& text)
{
    const QFontMetrics metrics = w->fontMetrics();
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        // A wrapped label fits when the height its text needs at its width is within its height; a
        // negative heightForWidth means no answer, and the label passes.
        if (label->wordWrap())
            return label->heightForWidth(label->width()) <= label->height()
                || label->heightForWidth(label->width()) < 0;
        // The ink of the text, not the font's line height (Poppins leaves much room above and below).
        const QSize hint = label->sizeHint();
        return hint.width() <= label->width() + 1
            && metrics.tightBoundingRect(text).height() <= label->contentsRect().height();
    }
    if (!qobject_cast<const QPushButton*>(w))
        return true; // a painted button (tile, menu entry, choice box) shortens what it draws, seen below
    // A push button needs the text's advance, plus any icon width and 4 pixels, to fit its width
    // less 4. Text of 80 px with a 16 px icon needs 100 px, so a 103-wide button fails and a
    // 104-wide one passes.
    int needed = metrics.horizontalAdvance(text);
    if (auto* button = qobject_cast<const QAbstractButton*>(w); button && !button->icon().isNull())
        needed += button->iconSize().width() + 4;
    return needed <= w->width() - 4 && metrics.height() <= w->height();
}

QStringList headingFaults(const QHeaderView* header)
{
    QStringList faults;
    if (!header->model())
        return faults;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        const QAbstractItemModel* model = header->model();
        const QString text = model->headerData(i, header->orientation()).toString();
        const QVariant font = model->headerData(i, header->orientation(), Qt::FontRole);
        // Each section is measured in the font and alignment its model gives, falling back to the
        // header's own, against the section size less 8 pixels.
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : header->font());
        const QVariant alignment = model->headerData(i, header->orientation(), Qt::TextAlignmentRole);
        const int flags = alignment.isValid() ? alignment.toInt() : int(header->defaultAlignment());
        const int width = header->sectionSize(i) - 8;
        if (text.isEmpty() || metrics.horizontalAdvance(text) <= width)
            continue;
        // A heading that is too wide still passes when it is word-wrapped and the wrapped text
        // fits both the section width and the header height less 4.
        const bool wrapsWhole = (flags & Qt::TextWordWrap)
            && metrics.boundingRect(QRect(0, 0, width, 1000), flags, text).height() <= header->height() - 4
            && metrics.boundingRect(QRect(0, 0, width, 1000), flags, text).width() <= width;
        if (!wrapsWhole)
            faults << describe(header, text, "column heading cut");
    }
    return faults;
}

// Whether the text drawn at `where` (window coordinates) has its whole text as a tooltip.
bool hasWholeTextTip(QWidget* window, const QPoint& where, const QString& cut)
{
    // The ellipsis and surrounding blanks are dropped, so 'Rs 12,5…' passes when a tooltip
    // contains 'Rs 12,5'.
    const QString shown = QString(cut).remove(QChar(0x2026)).trimmed();
    QWidget* w = window->childAt(where);
    // Every level from the widget under the point up to the window is asked for a tooltip that
    // contains the shown text.
    for (; w; w = w->parentWidget()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(w->parentWidget()); view && view->viewport() == w) {
            // Asks the row for its tooltip as a pointer resting there would.
            const QPoint inView = w->mapFrom(window, where);
            const QModelIndex index = view->indexAt(inView);
            QStyleOptionViewItem option;
            option.rect = view->visualRect(index);
            QHelpEvent help(QEvent::ToolTip, inView, w->mapToGlobal(inView));
            // Any tooltip already up is hidden first, so the text read next comes from this
            // delegate's help event.
            QToolTip::hideText();
            if (index.isValid() && view->itemDelegateForIndex(index)->helpEvent(&help, view, option, index)
                && QToolTip::text().contains(shown)) {
                QToolTip::hideText();
                return true;
            }
        }
        if (w->toolTip().contains(shown))
            return true;
        if (w == window)
            break;
    }
    return false;
}

} // namespace

QStringList MainWindowDriver::cutTexts(QWidget* window)
{
    QStringList faults;
    QList<QWidget*> readable;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || !w->isVisible())
            continue;
        // A list or form that scrolls sideways hides the end of its rows (a cut "Submit Fee").
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w); area && area->horizontalScrollBar()->isVisible())
            faults << describe(w, QString(), "scrolls sideways");
        if (auto* header = qobject_cast<QHeaderView*>(w)) {
            faults << headingFaults(header);
            continue;
        }
        QString text;
        // Only labels that show text rather than a pixmap, and buttons, are read for text; other
        // widgets are checked only for sideways scrolling.
        if (auto* label = qobject_cast<QLabel*>(w); label && label->pixmap().isNull())
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        if (text.trimmed().isEmpty())
            continue;
        const QRect shown = shownPart(w, window);
        if (shown.isEmpty())
            continue; // scrolled away or hidden under a closed part
        readable << w;
        const bool tip = !w->toolTip().isEmpty();
        // A non-empty tooltip excuses all three size faults, and at most one of them is reported
        // per widget.
        if (!fitsText(w, text) && !tip)
            faults << describe(w, text, "too small for its text");
        else if (shown.width() < w->width() && !tip)
            faults << describe(w, text, "cut off at the side");
        else if (shown.height() < w->height() && !insideScrollingList(w, window) && !tip)
            faults << describe(w, text, "cut off at the bottom");
    }
    // Neighbours that lie over each other hide one another's text.
    for (int i = 0; i < readable.size(); ++i) {
        // Each pair of readable widgets is compared once, j after i, by their rectangles in window
        // coordinates; an overlap of 2 pixels or less either way counts as touching.
        const QRect a(readable[i]->mapTo(window, QPoint(0, 0)), readable[i]->size());
        for (int j = i + 1; j < readable.size(); ++j) {
            // Only neighbours in one layout: a dialog lies over the screen under it on purpose.
            if (readable[i]->parentWidget() != readable[j]->parentWidget())
                continue;
            const QRect b(readable[j]->mapTo(window, QPoint(0, 0)), readable[j]->size());
            const QRect both = a & b;
            if (both.width() > 2 && both.height() > 2)
                faults << describe(readable[j],
                                   readable[i]->objectName() + QStringLiteral("' over '") + readable[j]->objectName(),
                                   "covered");
        }
    }
    // Text painted by delegates and styles is found by rendering the window onto a recorder; each
    // drawn text with an ellipsis must have its whole text as a tooltip at the centre of its box.
    for (const DrawnTextRecorder::Text& drawn : DrawnTextRecorder::textsOf(window)) {
        if (drawn.text.contains(QChar(0x2026)) && !hasWholeTextTip(window, drawn.area.center().toPoint(), drawn.text)) {
            QWidget* at = window->childAt(drawn.area.center().toPoint());
            faults << QStringLiteral("drawn at (%1,%2) on %3 %4: '%5' shortened")
                          .arg(int(drawn.area.x()))
                          .arg(int(drawn.area.y()))
                          .arg(at ? QString::fromLatin1(at->metaObject()->className()) : QStringLiteral("nothing"),
                               at ? at->objectName() : QString(), drawn.text);
        }
    }
    return faults;
}

bool MainWindowDriver::waitUntilLoaded(QWidget* window, int timeoutMs)
{
    const auto busy = [window] {
        for (QWidget* w : window->findChildren<LoadingSpinner*>())
            if (w->isVisible())
                return true;
        for (QWidget* w : window->findChildren<CupertinoProgressDialog*>())
            if (w->isVisible())
                return true;
        return false;
    };
    const bool done = QTest::qWaitFor([&] { return !busy(); }, timeoutMs);
    // After the wait, 150 ms more lets queued updates run before busy is checked again, so a
    // spinner that reappears in that time still counts as loading.
    QTest::qWait(150);
    return done && !busy();
}
