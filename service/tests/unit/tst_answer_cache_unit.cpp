// The answer cache on its own: gyms kept apart, answers valid only under the versions they
// were read with, the byte budget kept by dropping the least recently used.
#include "AnswerCache.h"

#include <QTest>

namespace {

AnswerCache::Answer answer(const QByteArray &json)
{
    return std::make_shared<const AnswerBytes>(200, json);
}

} // namespace

class TestAnswerCacheUnit : public QObject
{
    Q_OBJECT

private slots:
    void answersAreKeptPerGym()
    {
        AnswerCache cache;
        const GymVersion::Versions versions{{"", 0}, {"members", 3}};
        cache.store("a", "getAllStudents?5:gymId1:a", {{"", 0}, {"members", 3}}, answer("A's list"));
        QCOMPARE(cache.find("a", "getAllStudents?5:gymId1:a", versions)->json(), QByteArray("A's list"));
        // Same query text under another gym id: nothing.
        QVERIFY(!cache.find("b", "getAllStudents?5:gymId1:a", versions));
        QVERIFY(!cache.find("a", "getAllStudents?5:gymId1:b", versions));
    }

    void answerLastsWhileItsTablesAreUnchanged_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("kept");
        QTest::newRow("table read, raised") << "members" << false;
        QTest::newRow("whole gym, raised") << "" << false;
        QTest::newRow("other table, raised") << "attendance" << true;
    }
    void answerLastsWhileItsTablesAreUnchanged()
    {
        QFETCH(QString, table);
        QFETCH(bool, kept);
        AnswerCache cache;
        GymVersion::Versions versions{{"", 2}, {"members", 3}, {"attendance", 7}};
        cache.store("a", "q", {{"", 2}, {"members", 3}}, answer("list"));
        QVERIFY(cache.find("a", "q", versions));
        versions[table] += 1;
        QCOMPARE(bool(cache.find("a", "q", versions)), kept);
        // A table first written after the answer was read counts as version 0 before.
        cache.store("a", "fees", {{"", 2}, {"fees", 0}}, answer("fees"));
        versions.insert("fees", 1);
        QVERIFY(!cache.find("a", "fees", versions));
    }

    void budgetDropsLeastRecentlyUsed()
    {
        const QByteArray big(1000, 'x');
        AnswerCache cache(3 * 1600);
        const GymVersion::Versions v{{"", 0}};
        cache.store("a", "1", {{"", 0}}, answer(big));
        cache.store("a", "2", {{"", 0}}, answer(big));
        cache.store("a", "3", {{"", 0}}, answer(big));
        QVERIFY(cache.find("a", "1", v)); // 1 is now the most recently used
        cache.store("b", "4", {{"", 0}}, answer(big));
        QVERIFY(cache.bytes() <= 3 * 1600);
        QVERIFY(cache.find("a", "1", v));
        QVERIFY(!cache.find("a", "2", v));
        QVERIFY(cache.find("a", "3", v));
        QVERIFY(cache.find("b", "4", v));
        // An answer larger than the whole budget is not kept.
        cache.store("a", "huge", {{"", 0}}, answer(QByteArray(10000, 'y')));
        QVERIFY(!cache.find("a", "huge", v));
        QCOMPARE(cache.size(), 3);
    }

    void gzipIsMadeOnceAndShared()
    {
        const auto a = answer(QByteArray(5000, 'z'));
        QVERIFY(a->worthCompressing());
        const QByteArray &first = a->gzip();
        QCOMPARE(a->gzip().constData(), first.constData());
        QVERIFY(first.size() < 200);
        QVERIFY(!answer("{}")->worthCompressing());
    }
};

QTEST_GUILESS_MAIN(TestAnswerCacheUnit)
#include "tst_answer_cache_unit.moc"
