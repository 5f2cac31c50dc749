// A gym's desk key as the serving process checks it: a key made or replaced by another process
// (the `gym key` command) counts within a few seconds, however long the process has served.
#include "ApiError.h"
#include "Database.h"
#include "DeskKeys.h"
#include "GymAccounts.h"
#include "SecretBox.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

// Each test builds a fresh store holding one gym, gym1, then drives DeskKeys with a clock it
// controls through m_now. The seconds a key takes to count are therefore stepped rather than
// waited for.
class TestDeskKeysUnit : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_db = std::make_unique<Database>(QStringLiteral("sqlite:") + m_dir->filePath("zentara.sqlite"), m_dir->path());
        m_db->migrate();
        const SecretBox secrets(m_dir->filePath("secret.key"));
        GymAccounts::NewGym gym;
        gym.id = "gym1";
        gym.name = "Iron Gym";
        gym.owner = "Owner";
        gym.phone = "1";
        gym.username = "owner";
        gym.password = "owner-password";
        gym.adminName = "Admin";
        gym.adminUsername = "admin";
        gym.adminPassword = "admin-password";
        GymAccounts::create(*m_db, secrets, gym);
        // The clock starts 1000 s past the steady clock's zero, and the tests only ever move it
        // forward.
        m_now = std::chrono::steady_clock::time_point{} + 1000s;
    }

    void cleanup()
    {
        m_db.reset();
        m_dir.reset();
    }

    // When the process has served for a while (the key first read long before), and at its
    // first seconds.
    void aReplacedKeyCountsWithinSeconds_data()
    {
        QTest::addColumn<int>("servedSeconds");
        QTest::newRow("at once") << 0;
        QTest::newRow("after a minute") << 60;
        QTest::newRow("after a day") << 86400;
    }
    void aReplacedKeyCountsWithinSeconds()
    {
        QFETCH(int, servedSeconds);
        // The lambda reads m_now on each call, so adding to m_now moves the time that DeskKeys
        // sees.
        DeskKeys keys(*m_db, [this] { return m_now; });
        const QString old = DeskKeys::make(*m_db, "gym1");
        QVERIFY(accepts(keys, old));
        // Letting the process serve for a while before the key is replaced is the case the data
        // rows vary: 0, 60 and 86400 seconds.
        m_now += std::chrono::seconds(servedSeconds);
        QVERIFY(accepts(keys, old));

        const QString replacing = DeskKeys::make(*m_db, "gym1");
        // Six seconds is taken as past the few seconds a replaced key may take to count; nothing
        // is checked in between.
        m_now += 6s;
        QVERIFY(!accepts(keys, old));
        QVERIFY(accepts(keys, replacing));
        // And again, later on.
        m_now += 3600s;
        const QString third = DeskKeys::make(*m_db, "gym1");
        m_now += 6s;
        QVERIFY(!accepts(keys, replacing));
        QVERIFY(accepts(keys, third));
    }

    void aGymWithoutKeyServesEveryoneUntilGivenOne()
    {
        DeskKeys keys(*m_db, [this] { return m_now; });
        // While gym1 has no key yet, an empty presented key passes; once a key is made, both empty
        // and wrong keys are refused.
        QVERIFY(accepts(keys, QString()));
        m_now += 600s;
        const QString key = DeskKeys::make(*m_db, "gym1");
        m_now += 6s;
        QVERIFY(!accepts(keys, QString()));
        QVERIFY(!accepts(keys, "not the key"));
        QVERIFY(accepts(keys, key));
    }

private:
    // Turns check into yes or no. A 401 ApiError means refused, and any other ApiError is rethrown
    // so the test fails on it instead of reading it as a refusal.
    static bool accepts(DeskKeys& keys, const QString& presented)
    {
        try {
            keys.check("gym1", presented);
            return true;
        } catch (const ApiError& e) {
            if (e.status() != 401)
                throw;
            return false;
        }
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Database> m_db;
    std::chrono::steady_clock::time_point m_now;
};

QTEST_GUILESS_MAIN(TestDeskKeysUnit)
#include "tst_desk_keys_unit.moc"
