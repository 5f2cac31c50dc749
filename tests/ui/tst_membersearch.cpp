// The shared member search: the search rule, the card that follows the text, and picking a member
// by its button, by keyboard and after the rows changed underneath.
#include "records/Student.h"
#include "support/HeardAsShowing.h"
#include "ui/widgets/MemberListModel.h"
#include "ui/widgets/MemberSearch.h"
#include "ui/widgets/MemberSearchDelegate.h"

#include <QAccessible>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

Student member(const QString& id, const QString& name)
{
    Student s;
    s.local_id = id;
    s.name = name;
    s.father_name = "Father of " + name;
    return s;
}

QList<Student> gym()
{
    return {member("1", "Ali Khan"), member("2", "ALINA"), member("3", "Bilal"), member("4", " Zara")};
}

QStringList shownIds(MemberSearch& search)
{
    QStringList ids;
    for (int row = 0; row < search.model()->rowCount(); ++row)
        ids << search.model()->memberAt(row).local_id;
    return ids;
}

} // namespace

class TestMemberSearch : public QObject
{
    Q_OBJECT
private slots:
    void typingNarrowsAndShowsTheCard_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("case folded") << "ali" << QStringList{"1", "2"};
        QTest::newRow("inside the name") << "LAL" << QStringList{"3"};
        QTest::newRow("a leading space is kept") << " z" << QStringList{"4"};
        QTest::newRow("no trimming") << "ali " << QStringList{"1"};
        QTest::newRow("nobody") << "qq" << QStringList{};
    }
    void typingNarrowsAndShowsTheCard()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, ids);
        MemberSearch search("Search member by name...", "Submit Fee");
        search.setMembers(gym());
        search.show();
        QVERIFY(!search.resultsVisible());
        QVERIFY(search.resultCard()->isHidden());
        QSignalSpy visible(&search, &MemberSearch::resultsVisibleChanged);
        QTest::keyClicks(search.searchField(), typed);
        QVERIFY(search.resultsVisible());
        QVERIFY(search.resultCard()->isVisible());
        QCOMPARE(shownIds(search), ids);
        QCOMPARE(visible.count(), 1); // once, not per keystroke

        search.searchField()->clear();
        QVERIFY(!search.resultsVisible());
        QVERIFY(search.resultCard()->isHidden());
        QCOMPARE(shownIds(search), (QStringList{"1", "2", "3", "4"}));
    }

    // The search icon inside the field is a button to a screen reader, so it has a name.
    void searchIconHasAName()
    {
        MemberSearch search("Search member by name...", "Submit Fee");
        search.show();
        const QList<QToolButton*> icons = search.searchField()->findChildren<QToolButton*>();
        QVERIFY(!icons.isEmpty());
        for (QToolButton* icon : icons) {
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(icon);
            QVERIFY(spoken);
            QCOMPARE(spoken->text(QAccessible::Name), "Search");
        }
    }

    // A screen reader hears the rows the card shows, and each row offers what its button does
    // (not the list's generic "Toggle"); that action picks the row's member as Enter does.
    void screenReaderRowsOfferTheButtonsAction_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("fee entry") << "Submit Fee";
        QTest::newRow("member overview") << "view";
    }
    void screenReaderRowsOfferTheButtonsAction()
    {
        QFETCH(QString, action);
        MemberSearch search("Member Name...", action);
        search.resize(600, 500);
        search.setMembers(gym());
        search.show();
        QVERIFY(QTest::qWaitForWindowExposed(&search));
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&search);
        // The hidden card lends no rows, although the model holds everyone.
        QCOMPARE(heardAsShowing(root, QAccessible::ListItem), QStringList());

        QTest::keyClicks(search.searchField(), "ali");
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(search.resultView());
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 2);
        QStringList heard = heardAsShowing(root, QAccessible::ListItem);
        QCOMPARE(heard.size(), 2);
        QVERIFY2(heard.filter("Ali Khan").size() == 1 && heard.filter("ALINA").size() == 1,
                 qPrintable(heard.join('|')));
        QVERIFY(heard.filter("Bilal").isEmpty());

        QAccessibleInterface* row = list->child(1);
        QCOMPARE(row->role(), QAccessible::ListItem);
        QCOMPARE(row->parent(), list);
        QCOMPARE(list->indexOfChild(row), 1);
        QVERIFY(
            row->rect().intersects(QRect(search.resultView()->mapToGlobal(QPoint(0, 0)), search.resultView()->size())));
        QAccessibleActionInterface* actions = row->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames(), QStringList{action});

        QList<Student> chosen;
        connect(&search, &MemberSearch::memberChosen, this, [&](const Student& s) {
            chosen << s;
            search.searchField()->clear();
        });
        actions->doAction("Toggle"); // not this row's action: nothing happens
        QVERIFY(chosen.isEmpty());
        actions->doAction(action);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0].local_id, "2");
        // The search was cleared: the card is hidden and its rows are heard no more.
        QCOMPARE(heardAsShowing(root, QAccessible::ListItem), QStringList());
    }

    void buttonKeyboardAndLateListPickACopy()
    {
        MemberSearch search("Member Name...", "view");
        search.resize(600, 500);
        search.setMembers(gym());
        search.show();
        QVERIFY(QTest::qWaitForWindowExposed(&search));
        QList<Student> chosen;
        connect(&search, &MemberSearch::memberChosen, this, [&](const Student& s) {
            chosen << s;
            // What the screens do at once: clear the text, which rebuilds the rows.
            search.searchField()->clear();
        });

        QTest::keyClicks(search.searchField(), "bil");
        QListView* view = search.resultView();
        QTRY_VERIFY(view->isVisible());
        const QRect row = view->visualRect(search.model()->index(0));
        // A click beside the button picks nobody; the button picks the row's member.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center() - QPoint(40, 0));
        QVERIFY(chosen.isEmpty());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, search.delegate()->buttonRect(row).center());
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0].local_id, "3");
        QCOMPARE(chosen[0].father_name, "Father of Bilal");
        QVERIFY(!search.resultsVisible());

        // Keyboard alone: Down moves from the field into the card, Enter picks.
        search.searchField()->setFocus();
        QTest::keyClicks(search.searchField(), "al");
        QTest::keyClick(search.searchField(), Qt::Key_Down);
        QVERIFY(view->hasFocus());
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(chosen[1].local_id, "2");

        // A reload while the card is open keeps the typed search applied.
        QTest::keyClicks(search.searchField(), "zar");
        search.setMembers({member("9", "Zarak"), member("3", "Bilal")});
        QCOMPARE(shownIds(search), QStringList{"9"});
        search.chooseRow(5); // a row that is no longer there picks nobody
        QCOMPARE(chosen.size(), 2);
    }
};

QTEST_MAIN(TestMemberSearch)
#include "tst_membersearch.moc"
