#pragma once

#include "records/Student.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class MemberListModel;
class MemberSearchDelegate;
class QFrame;
class QLineEdit;
class QListView;
class QVBoxLayout;

// "Search a member, pick from the result card": a search field and, under it while the search
// text is not empty, a card listing the members whose name contains the text (case folded, plain
// substring, no trimming), each with its ID, photo, name, father name and one action button
// ("Submit Fee", "view", ...). Picking a member hands a copy of it to the screen.
//
// Keyboard: Down in the field moves into the card; Enter on a row picks it.
class MemberSearch : public QWidget
{
    Q_OBJECT
public:
    // `placeholder` is the field's label (also its accessible name); `actionText` the row button.
    MemberSearch(const QString& placeholder, const QString& actionText, QWidget* parent = nullptr);

    // All members, in the order the card lists them.
    void setMembers(QList<Student> members);
    // What typing does: a non-empty text narrows the rows and shows the card; "" lists everyone
    // again and hides the card.
    void filterStudents(const QString& query);
    // As the row's button does: hides nothing itself, the screen decides (it usually clears the text).
    void chooseRow(int row);

    // The card's size follows the window: its width divided by `widthDivisor`, half its height.
    void setCardWidthDivisor(double widthDivisor);
    // Where field and card stand across the widget's width (left by default).
    void setAlignment(Qt::Alignment alignment);
    // The field's fixed size; by default it follows the card's width, 45 points high.
    void setFieldSize(const QSize& size);

    bool resultsVisible() const { return m_resultsVisible; }
    QLineEdit* searchField() const { return m_field; }
    QFrame* resultCard() const { return m_card; }
    QListView* resultView() const { return m_view; }
    MemberListModel* model() const { return m_model; }
    MemberSearchDelegate* delegate() const { return m_delegate; }

signals:
    void memberChosen(const Student& member);
    void resultsVisibleChanged(bool visible);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setResultsVisible(bool visible);
    void followWindow();

    QVBoxLayout* m_layout = nullptr;
    QLineEdit* m_field = nullptr;
    QFrame* m_card = nullptr;
    QListView* m_view = nullptr;
    MemberListModel* m_model = nullptr;
    MemberSearchDelegate* m_delegate = nullptr;
    QPointer<QWidget> m_window;
    double m_widthDivisor = 3.0;
    bool m_fixedField = false;
    bool m_resultsVisible = false;
};
