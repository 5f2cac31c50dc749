// The store operations the rest of the program uses, on the five boxes of a real store folder.

#include "FrameBytes.h"

#include "records/RecordError.h"
#include "store/Box.h"
#include "store/Dbfunctions.h"
#include "store/DiagnosticLog.h"
#include "store/LocalStore.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

// Tests Dbfunctions through the process-wide LocalStore, which each case opens in its own
// temporary folder. Every line given to DiagnosticLog is captured in m_lines, so cases can check
// both the messages and that secrets never appear in them.
class TestDbfunctions : public QObject
{
    Q_OBJECT

private:
    // Created in init and deleted in cleanup; deleting the QTemporaryDir removes the folder and
    // its box files.
    QTemporaryDir* m_dir = nullptr;
    QStringList m_lines;

    // The store is closed first because it is process-wide; open returns an empty string on
    // success and a message otherwise.
    void reopenIn(const QString& dir)
    {
        LocalStore::close();
        QCOMPARE(LocalStore::open(dir), QString());
    }

    // Closing and reopening the same folder makes later checks read what reached the files, not
    // what was only in memory.
    void reopen()
    {
        LocalStore::close();
        QCOMPARE(LocalStore::open(m_dir->path()), QString());
    }

private slots:
    void initTestCase()
    {
        // Set once for the whole suite; each case clears m_lines before it is checked.
        DiagnosticLog::setSink([this](const QString& line) { m_lines << line; });
    }
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        // A missing folder is created with its parents; a trailing separator is fine.
        reopenIn(m_dir->path() + QStringLiteral("/nested/docs/"));
        reopenIn(m_dir->path());
        m_lines.clear();
    }
    void cleanup()
    {
        LocalStore::close();
        delete m_dir;
        m_dir = nullptr;
    }

    void storeFolderIsCreated()
    {
        // The nested folder keeps the subscribers box file from the first open in init.
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("nested/docs/subscribers.cask"))));
        for (const QString& name : LocalStore::boxNames())
            QVERIFY(QFile::exists(m_dir->filePath(name + QStringLiteral(".cask"))));
    }

    void settingsAreOneRecordUnderIntegerKeyZero()
    {
        QVERIFY(!Dbfunctions::getSettings());
        // The second save replaces the first under the same key, so after reopening there is one
        // record with the later values.
        QVERIFY(Dbfunctions::saveSettings(Settings{5, QStringLiteral("1")}).ok);
        QVERIFY(Dbfunctions::saveSettings(Settings{0, QStringLiteral("0")}).ok);
        reopen();
        QCOMPARE(Dbfunctions::_openBox()->keys(), QList<BoxKey>{BoxKey(quint32(0))});
        QCOMPARE(Dbfunctions::getSettings(), (Settings{0, QStringLiteral("0")}));
    }

    void notificationCountKeepsOneRecord()
    {
        // Every notification count is stored under key "0", so the second put replaces the first.
        QVERIFY(
            Dbfunctions::addOrUpdateNotificationCount(NotificationCount{QStringLiteral("0"), QStringLiteral("3")}).ok);
        QVERIFY(
            Dbfunctions::addOrUpdateNotificationCount(NotificationCount{QStringLiteral("0"), QStringLiteral("8")}).ok);
        reopen();
        QCOMPARE(LocalStore::box(QStringLiteral("notifications_count"))->keys(), QList<BoxKey>{QStringLiteral("0")});
        QCOMPARE(Dbfunctions::getAllNotifictionsCount(),
                 QList<NotificationCount>{(NotificationCount{QStringLiteral("0"), QStringLiteral("8")})});
    }

    void signInRecordsAndDiagnostics()
    {
        // Both the subscriber and the admin carry a password containing "pw"; the checks below
        // require that no log line and no box file contains that text.
        const Subscriber gym = Subscriber::fromJson(
            QJsonDocument::fromJson(R"({"id":"12","gym_name":"Iron","username":"irongym","password":"gympw"})")
                .object());
        QVERIFY(Dbfunctions::addOrUpdateSubscriber(gym).ok);
        const Admin admin = Admin::fromJson(
            QJsonDocument::fromJson(
                R"({"id":"3","subscriber_id":"12","name":"Sara","type":"1","username":"sara","password":"adminpw"})")
                .object());
        QVERIFY(Dbfunctions::addOrUpdateAdmins(admin).ok);
        const MonthlyFee fee = MonthlyFee::fromJson(
            QJsonDocument::fromJson(
                R"({"id":1,"standard_monthly_fee":1500,"premium_monthly_fee":null,"admission_fee":"500"})")
                .object());
        QVERIFY(Dbfunctions::addOrUpdateMonthlyFee(fee).ok);

        // Visible at once, and after reopening.
        QCOMPARE(Dbfunctions::getAllAdmins().size(), 1);
        reopen();
        QCOMPARE(Dbfunctions::getAllSubscribers(), QList<Subscriber>{gym});
        const QList<Admin> admins = Dbfunctions::getAllAdmins();
        QCOMPARE(admins.size(), 1);
        QCOMPARE(admins.first().username, QStringLiteral("sara"));
        // The admin's password is read from JSON but not stored, so after reopening it has no
        // value.
        QVERIFY(!admins.first().password); // never stored
        const QList<MonthlyFee> fees = Dbfunctions::getAllMonthlyFee();
        QCOMPARE(fees.size(), 1);
        // The JSON number 1500 is kept as the text "1500"; the null premium fee has no value.
        QCOMPARE(fees.first().standard_monthly_fee, QStringLiteral("1500"));
        QVERIFY(!fees.first().premium_monthly_fee);

        // The subscriber message names the username.
        QCOMPARE(m_lines.value(0), QString::fromUtf8("✅ Subscriber added/updated: irongym"));
        QVERIFY(m_lines.value(1).contains(QStringLiteral("sara")));
        for (const QString& line : m_lines)
            QVERIFY(!line.contains(QStringLiteral("pw")));
        for (const QString& name : LocalStore::boxNames())
            QVERIFY(!FrameBytes::readFile(m_dir->filePath(name + QStringLiteral(".cask"))).contains("pw"));

        m_lines.clear();
        // Clearing logs a single line, empties the admins file and leaves the other boxes alone.
        QVERIFY(Dbfunctions::clearAllAdmins().ok);
        QCOMPARE(m_lines, QStringList{QString::fromUtf8("🔥 All admins deleted")});
        QVERIFY(Dbfunctions::getAllAdmins().isEmpty());
        QCOMPARE(QFileInfo(m_dir->filePath(QStringLiteral("admins.cask"))).size(), 0);
        QCOMPARE(Dbfunctions::getAllSubscribers().size(), 1); // only the admins go
    }

    // Records with no id are refused and nothing is written.
    void recordWithoutIdIsRefused()
    {
        const StoreResult r = Dbfunctions::addOrUpdateAdmins(Admin{});
        QVERIFY(!r.ok);
        QVERIFY(Dbfunctions::getAllAdmins().isEmpty());
        QVERIFY(!Dbfunctions::addOrUpdateMonthlyFee(MonthlyFee{}).ok);
    }

    // With the store closed, reads give empty results or no value, writes fail and _openBox
    // returns null; cleanup then calls close a second time.
    void closedStoreAnswersEmptyAndRefusesWrites()
    {
        LocalStore::close();
        QVERIFY(Dbfunctions::getAllSubscribers().isEmpty());
        QVERIFY(!Dbfunctions::getSettings());
        QVERIFY(!Dbfunctions::saveSettings(Settings{}).ok);
        QVERIFY(!Dbfunctions::clearAllAdmins().ok);
        QVERIFY(!Dbfunctions::_openBox());
    }
};

QTEST_GUILESS_MAIN(TestDbfunctions)
#include "tst_dbfunctions.moc"
