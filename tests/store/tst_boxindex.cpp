// The index built in one go from a file's frames must equal the index made by putting and
// removing the same frames one by one, whatever the keys' hashes do to the probing.

#include "store/BoxIndex.h"

#include <QTest>

#include <map>
#include <string>

namespace {

// A script of frames: "a=1" puts value 1 under key a, "-a" deletes a. A key's hash is given
// after a colon ("a:7=1"), so that keys can be made to share a home slot or a whole hash.
struct Frame
{
    std::string key;
    size_t hash = 0;
    std::string value; // empty: a deletion
};

std::vector<Frame> parse(const QString& script)
{
    std::vector<Frame> frames;
    for (const QString& word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Frame f;
        QString rest = word;
        const bool deletion = rest.startsWith(QLatin1Char('-'));
        if (deletion)
            rest.remove(0, 1);
        const QString keyPart = deletion ? rest : rest.section(QLatin1Char('='), 0, 0);
        f.key = keyPart.section(QLatin1Char(':'), 0, 0).toStdString();
        f.hash = keyPart.contains(QLatin1Char(':')) ? keyPart.section(QLatin1Char(':'), 1).toULongLong()
                                                    : std::hash<std::string>{}(f.key);
        if (!deletion)
            f.value = rest.section(QLatin1Char('='), 1).toStdString();
        frames.push_back(f);
    }
    return frames;
}

BoxIndex::Entry entryOf(const Frame& f, qint64 offset)
{
    BoxIndex::Entry e;
    e.key = BoxKeyView{f.key.data(), quint32(f.key.size()), 0, f.hash, true};
    e.value = f.value.empty() ? nullptr : f.value.data();
    e.valueSize = quint32(f.value.size());
    e.frameLength = 10;
    e.frameOffset = offset;
    return e;
}

std::map<std::string, std::string> contents(const BoxIndex& index)
{
    std::map<std::string, std::string> out;
    index.forEach([&out](const BoxIndex::Entry& e) {
        out[std::string(e.key.text, e.key.size)] = std::string(e.value, e.valueSize);
    });
    return out;
}

} // namespace

class TestBoxIndex : public QObject
{
    Q_OBJECT

private slots:
    void buildEqualsPuttingOneByOne_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("distinct keys") << "a=1 b=2 c=3";
        QTest::newRow("rewrites") << "a=1 b=2 a=3 a=4 b=5";
        QTest::newRow("delete, then put again") << "a=1 -a a=2";
        QTest::newRow("delete of a key never put") << "-x a=1 -y";
        QTest::newRow("everything deleted") << "a=1 b=2 -a -b";
        QTest::newRow("one home, several keys") << "a:16=1 b:32=2 c:48=3 b:32=4 -a:16 d:64=5 a:16=6";
        QTest::newRow("same hash, other keys") << "a:5=1 b:5=2 -a:5 c:5=3 a:5=4 b:5=5";
        QTest::newRow("slot left by a deletion reused") << "a:3=1 b:3=2 -a:3 c:3=3 -b:3 -c:3 d:3=4";
        QTest::newRow("probing wraps round the table") << "a:15=1 b:15=2 c:31=3 -a:15 d:15=4";
        QTest::newRow("nothing") << "";
    }
    void buildEqualsPuttingOneByOne()
    {
        QFETCH(QString, script);
        const std::vector<Frame> frames = parse(script);

        BoxIndex oneByOne;
        qsizetype superseded = 0;
        std::vector<BoxIndex::Entry> entries;
        for (size_t n = 0; n < frames.size(); ++n) {
            const BoxIndex::Entry e = entryOf(frames[n], qint64(n) * 10);
            entries.push_back(e);
            if (e.value ? bool(oneByOne.put(e)) : bool(oneByOne.remove(e.key)))
                ++superseded;
        }

        BoxIndex built;
        QCOMPARE(built.build(std::move(entries)), superseded);
        QCOMPARE(contents(built), contents(oneByOne));
        QCOMPARE(built.size(), oneByOne.size());
        for (const Frame& f : frames) {
            const BoxIndex::Entry probe = entryOf(f, 0);
            const BoxIndex::Entry* found = built.find(probe.key);
            const BoxIndex::Entry* expected = oneByOne.find(probe.key);
            QCOMPARE(found != nullptr, expected != nullptr);
            if (found)
                QCOMPARE(found->frameOffset, expected->frameOffset);
        }

        // The built index goes on taking puts and removals like any other.
        const Frame extra{"zz", 15, "9"};
        QVERIFY(!built.put(entryOf(extra, 999)));
        QVERIFY(built.find(entryOf(extra, 0).key));
        if (!frames.empty() && built.find(entryOf(frames.back(), 0).key)) {
            QVERIFY(built.remove(entryOf(frames.back(), 0).key));
            QVERIFY(!built.find(entryOf(frames.back(), 0).key));
        }
    }
};

QTEST_APPLESS_MAIN(TestBoxIndex)
#include "tst_boxindex.moc"
