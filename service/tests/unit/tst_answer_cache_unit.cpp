// The answer cache on its own: gyms kept apart, answers valid only under the versions they
// were read with, the byte budget kept by dropping the least recently used.
#include "AnswerCache.h"

#include <QTest>

namespace {

AnswerCache::Answer answer(const QByteArray& json)
{
    return std::make_shared<const AnswerBytes>(200, json);
}

// A list answer as the service writes them: many rows repeating their keys.
QByteArray listAnswer(int rows, int from = 1)
{
    QByteArray out = "{\"data\":[";
    for (int i = from; i < from + rows; ++i) {
        if (i > from)
            out += ',';
        out += "{\"id\":\"" + QByteArray::number(i) + "\",\"name\":\"Member " + QByteArray::number(i * 7919 % 10007)
            + "\",\"contact\":\"0300" + QByteArray::number(1000000 + i) + "\"}";
    }
    return out + "],\"message\":\"Found\",\"status\":200}";
}

// Bytes that do not compress: the gzip copy is as large as the plain one.
QByteArray noiseAnswer(int size, quint32 seed)
{
    QByteArray out(size, Qt::Uninitialized);
    for (char& c : out) {
        seed = seed * 1664525u + 1013904223u;
        c = char('a' + (seed >> 24) % 26);
    }
    return out;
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

    void compressedCopiesHoldOnlyTheirBytes()
    {
        // The gzip buffers are sized for the worst case while compressing; what a kept answer goes
        // on holding is the compressed bytes, once as pieces to go on from and once whole.
        const auto whole = answer(listAnswer(5000));
        const qsizetype plain = whole->json().size();
        QVERIFY(whole->gzip().size() < plain / 4);
        QVERIFY2(whole->heldBytes() <= plain + 2 * whole->gzip().size() + 256,
                 qPrintable(QStringLiteral("%1 held for %2 plain").arg(whole->heldBytes()).arg(plain)));
        // A list brought up to date compresses only its new rows, and then lets go of the pieces
        // of the list it grew from.
        QByteArray rows = listAnswer(50, 5001);
        rows = '[' + rows.mid(9, rows.indexOf("],\"message\"") - 9) + ']';
        const auto longer = whole->withRowsAdded(rows);
        QVERIFY(longer);
        QVERIFY(longer->gzip().size() < longer->json().size() / 4);
        QVERIFY(longer->heldBytes() <= longer->json().size() + 2 * longer->gzip().size() + 256);
    }

    void budgetCountsTheCompressedCopies()
    {
        // Three answers fit while their gzip copies are counted ahead at a quarter; once made, the
        // copies of bytes that do not compress are as large as the answers, and the cache keeps
        // only what the budget holds.
        const qsizetype size = 10000;
        const qsizetype budget = 3 * (size + size / 4 + 300);
        AnswerCache cache(budget);
        const GymVersion::Versions v{{"", 0}};
        for (int i = 0; i < 3; ++i)
            cache.store("a", QByteArray::number(i), {{"", 0}}, answer(noiseAnswer(int(size), quint32(i))));
        QCOMPARE(cache.size(), 3);
        for (int i = 0; i < 3; ++i) {
            if (const auto kept = cache.find("a", QByteArray::number(i), v))
                QVERIFY(kept->gzip().size() > size / 2);
        }
        // The next look counts them as they are now.
        for (int i = 0; i < 3; ++i)
            cache.find("a", QByteArray::number(i), v);
        QVERIFY2(cache.bytes() <= budget, qPrintable(QString::number(cache.bytes())));
        QVERIFY(cache.size() < 3);
    }

    void gzipIsMadeOnceAndShared()
    {
        const auto a = answer(QByteArray(5000, 'z'));
        QVERIFY(a->worthCompressing());
        const QByteArray& first = a->gzip();
        QCOMPARE(a->gzip().constData(), first.constData());
        QVERIFY(first.size() < 200);
        QVERIFY(!answer("{}")->worthCompressing());
    }
};

QTEST_GUILESS_MAIN(TestAnswerCacheUnit)
#include "tst_answer_cache_unit.moc"
