/*
 * Combines a search field with a hidden card whose QListView shows a MemberListModel painted by
 * MemberSearchDelegate. Each text change filters the model, and the card shows only while the text
 * is non-empty. The row button, view activation (Enter) and chooseRow all end in memberChosen with
 * a copy of the member. On show, the widget installs an event filter on its top-level window so
 * the card, and the field unless given a fixed size, follow the window's size. The same filter on
 * the field turns Down into a move to the first result.
 */
#include "ui/widgets/MemberSearch.h"

#include "ui/shell/AccessibleItemList.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/MemberListModel.h"
#include "ui/widgets/MemberSearchDelegate.h"
#include "ui/widgets/PhotoViewer.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

MemberSearch::MemberSearch(const QString& placeholder, const QString& actionText, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("memberSearch"));
    // The layout is kept so setAlignment can place the field and card later.
    auto* column = m_layout = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("memberSearchField"));
    m_field->setPlaceholderText(placeholder);
    m_field->setAccessibleName(placeholder);
    m_field->setFixedHeight(45);
    m_field->setFont(Theme::font(14, 400));
    // The icon is a button to a screen reader: it carries a name.
    m_field->addAction(QIcon(QStringLiteral(":/lib/assets/icons/searchIcongray.svg")), QLineEdit::LeadingPosition)
        ->setText(QStringLiteral("Search"));
    // The filter on the field lets eventFilter catch Down before the line edit handles it.
    m_field->installEventFilter(this);
    column->addWidget(m_field, 0, Qt::AlignLeft);

    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("memberSearchCard"));
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(4, 6, 4, 6);
    m_model = new MemberListModel(this);
    m_view = new QListView(m_card);
    m_view->setObjectName(QStringLiteral("memberSearchResults"));
    m_view->setAccessibleName(QStringLiteral("Search results"));
    // A screen reader offers each row's button by its text; it picks the row as Enter does.
    AccessibleItemList::set(m_view, actionText);
    m_view->setModel(m_model);
    m_view->setUniformItemSizes(true);
    // Per-pixel scrolling keeps scrolling smooth with the tall 56-point rows.
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::mark(m_view, "role", QStringLiteral("whiteList"));
    m_delegate = new MemberSearchDelegate(actionText, m_view);
    m_view->setItemDelegate(m_delegate);
    cardLayout->addWidget(m_view);
    // The card starts hidden, which matches m_resultsVisible being false.
    m_card->hide();
    column->addWidget(m_card, 0, Qt::AlignLeft);

    // textChanged also fires on setText from code, so a screen that clears the field also hides
    // the card.
    connect(m_field, &QLineEdit::textChanged, this, &MemberSearch::filterStudents);
    connect(m_delegate, &MemberSearchDelegate::actionClicked, this,
            [this](const QModelIndex& index) { chooseRow(index.row()); });
    connect(m_view, &QListView::activated, this, [this](const QModelIndex& index) { chooseRow(index.row()); });
    connect(m_delegate, &MemberSearchDelegate::photoClicked, this, [this](const QModelIndex& index) {
        PhotoViewer::open(this, index.data(MemberListModel::PhotoUrlRole).toString());
    });
    // No window is known yet, so the 1200 x 800 default sizes the card at 400 x 400 until the
    // first show.
    followWindow();
}

void MemberSearch::setMembers(QList<Student> members)
{
    m_model->setMembers(std::move(members));
    // The model's setMembers lists everyone, so the current text is reapplied. Card visibility is
    // left as it was.
    m_model->filterStudents(m_field->text());
}

void MemberSearch::filterStudents(const QString& query)
{
    m_model->filterStudents(query);
    // Visibility follows the text, not the match count: a query with no matches still shows an
    // empty card.
    setResultsVisible(!query.isEmpty());
}

void MemberSearch::chooseRow(int row)
{
    // An invalid index has row -1, and a row can be past the current filter. Both are ignored.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // A copy: the screen may clear the search (and so the rows) while it uses the member.
    const Student member = m_model->memberAt(row);
    emit memberChosen(member);
}

void MemberSearch::setResultsVisible(bool visible)
{
    // The signal fires only on a real change, not on every keystroke.
    if (visible == m_resultsVisible)
        return;
    m_resultsVisible = visible;
    m_card->setVisible(visible);
    emit resultsVisibleChanged(visible);
}

void MemberSearch::setAlignment(Qt::Alignment alignment)
{
    m_layout->setAlignment(m_field, alignment);
    m_layout->setAlignment(m_card, alignment);
}

void MemberSearch::setCardWidthDivisor(double widthDivisor)
{
    m_widthDivisor = widthDivisor;
    followWindow();
}

void MemberSearch::setFieldSize(const QSize& size)
{
    m_fixedField = true;
    m_field->setFixedSize(size);
}

void MemberSearch::followWindow()
{
    // Example: a 900 x 500 window with divisor 3 gives 300, raised to the minimum 340. The height
    // is 250 (at least 160), so the card is 340 x 250.
    const QSize window = m_window ? m_window->size() : QSize(1200, 800);
    const int width = qMax(340, int(window.width() / m_widthDivisor));
    m_card->setFixedSize(width, qMax(160, window.height() / 2));
    // After setFieldSize, the field keeps its own size and no longer tracks the card.
    if (!m_fixedField)
        m_field->setFixedWidth(width);
}

void MemberSearch::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The top-level window can change after reparenting. The old window loses the filter, and
    // QPointer is null if that window was destroyed.
    if (window() != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
        followWindow();
    }
}

bool MemberSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        followWindow();
    // Down is taken only while the card shows at least one row. Any other key, or Down with no
    // rows, reaches the field as usual.
    if (watched == m_field && event->type() == QEvent::KeyPress && m_resultsVisible && m_model->rowCount() > 0) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
            m_view->setFocus(Qt::TabFocusReason);
            // Making row 0 current lets Enter activate it through QListView::activated.
            m_view->setCurrentIndex(m_model->index(0));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
