// Shared reads of one answer: a request is only ever handed an answer whose read began after
// the request arrived (never one already under way, which may miss a write the request has
// seen), requests at the same moment share reads, and a failed read fails every request that
// shared it.
#include "SharedReads.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <stdexcept>

class TestSharedReads : public QObject
{
    Q_OBJECT

private slots:
    // Eight threads make 200 requests each. A shared counter numbers each read when it starts, and
    // each request notes the counter when it arrives, so any answer numbered at or below that note
    // came from a read that began before the request arrived.
    void everyAnswerWasReadAfterItsRequestArrived()
    {
        SharedReads reads;
        std::atomic<int> started{0};
        std::atomic<int> readsRun{0};
        constexpr int threads = 8;
        constexpr int requestsEach = 200;
        QStringList failures[threads];
        QList<QThread*> running;
        for (int t = 0; t < threads; ++t) {
            running.append(QThread::create([&, t] {
                for (int i = 0; i < requestsEach; ++i) {
                    // Loaded before run, so any read that starts after this point gets a number
                    // greater than arrived.
                    const int arrived = started.load();
                    const auto answer = reads.run("gym", "getAllStudents?", [&] {
                        ++readsRun;
                        // The number is taken inside the read. The yield then lets other requests
                        // arrive while this read is under way, which is the moment sharing could
                        // go wrong.
                        const int mine = ++started;
                        QThread::yieldCurrentThread();
                        return std::make_shared<const AnswerBytes>(200, QByteArray::number(mine));
                    });
                    // Example: a request that arrives with started at 40 must be handed 41 or
                    // more; 40 would be a read already under way.
                    if (answer->json().toInt() <= arrived)
                        failures[t].append(QStringLiteral("read %1 handed to a request that came after it began")
                                               .arg(QString::fromLatin1(answer->json())));
                }
            }));
            running.last()->start();
        }
        for (QThread* thread : running) {
            QVERIFY(thread->wait(60000));
            delete thread;
        }
        for (const QStringList& failed : failures)
            QVERIFY2(failed.isEmpty(), qPrintable(failed.join(", ")));
        qInfo("%d requests, %d reads", threads * requestsEach, readsRun.load());
        // Reads can be fewer than requests when requests share one, and how many are shared
        // depends on timing, so only the upper bound is checked.
        QVERIFY(readsRun.load() <= threads * requestsEach);
    }

    void otherQueriesAndGymsAreNotShared()
    {
        SharedReads reads;
        const auto read
            = [](const QByteArray& text) { return [text] { return std::make_shared<const AnswerBytes>(200, text); }; };
        QCOMPARE(reads.run("a", "getAllStudents?", read("a's members"))->json(), QByteArray("a's members"));
        QCOMPARE(reads.run("b", "getAllStudents?", read("b's members"))->json(), QByteArray("b's members"));
        QCOMPARE(reads.run("a", "getInventory?", read("a's stock"))->json(), QByteArray("a's stock"));
    }

    void aFailedReadFailsItsRequestAndTheNextReadRuns()
    {
        SharedReads reads;
        // After the throwing read, the second run for the same gym and query must start a new read
        // rather than hand back the failure.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, reads.run("a", "q", []() -> SharedReads::Answer {
            throw std::runtime_error("storage gone");
        }));
        const auto answer = reads.run("a", "q", [] { return std::make_shared<const AnswerBytes>(200, "back"); });
        QCOMPARE(answer->json(), QByteArray("back"));
    }
};

QTEST_GUILESS_MAIN(TestSharedReads)
#include "tst_shared_reads.moc"
