// Opening a box of 100,000 frames against the floor of mapping its bytes and taking their CRC-32
// with the store's own checksum code.
// Usage: bench_box_open [rounds]   (default 7; prints best and median of each, and their ratio)

#include "records/Subscriber.h"
#include "store/AdapterRegistry.h"
#include "store/Box.h"
#include "store/BoxWriter.h"
#include "store/DiagnosticLog.h"
#include "store/FrameChecksum.h"
#include "store/LocalStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kFrames = 100000;

struct Figures
{
    double best = 0;
    double median = 0;
};

Figures summarise(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

Subscriber sampleGym(int i)
{
    return Subscriber{QString::number(100000 + i),
                      QStringLiteral("Iron Paradise Fitness %1").arg(i),
                      QStringLiteral("Muhammad Ali Khan"),
                      QStringLiteral("0300-1234567"),
                      QStringLiteral("35202-1234567-1"),
                      QStringLiteral("Iron Paradise Store"),
                      QStringLiteral("Pakistan"),
                      QStringLiteral("Lahore"),
                      QStringLiteral("Plot 12, Main Boulevard, Gulberg III"),
                      QStringLiteral("ironparadise%1").arg(i)};
}

// Writes the frames with the store's own encoder straight into subscribers.cask: a box written
// through puts would compact away the superseded frames of the second case.
bool buildBox(const QString& dir, const AdapterRegistry& registry, bool distinctKeys)
{
    QByteArray bytes;
    BoxWriter writer(bytes, registry);
    const TypeAdapter* adapter = registry.adapterFor<Subscriber>();
    for (int i = 0; i < kFrames; ++i) {
        const Subscriber s = sampleGym(i);
        const qsizetype start = bytes.size();
        writer.writeUint32(0);
        writer.writeKey(distinctKeys ? BoxKey(s.id) : BoxKey(QString::number(i % 3)));
        writer.writeValue(BoxValue::fromRecord(adapter->typeId(), s));
        qToLittleEndian(quint32(bytes.size() - start + 4), bytes.data() + start);
        writer.writeUint32(
            quint32(crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData() + start), uInt(bytes.size() - start))));
    }
    QFile file(dir + QStringLiteral("/subscribers.cask"));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct Lap
{
    double wall = 0; // ms
    double cpu = 0;  // ms of processor time, less disturbed by other work on the machine
};

class Stopwatch
{
public:
    Stopwatch()
        : m_cpu(std::clock())
    {
        m_wall.start();
    }
    Lap lap() const
    {
        return {double(m_wall.nsecsElapsed()) / 1e6, double(std::clock() - m_cpu) * 1000.0 / CLOCKS_PER_SEC};
    }

private:
    QElapsedTimer m_wall;
    std::clock_t m_cpu;
};

// Times mapping the file as the store maps it, checksum(bytes, size) over the mapped bytes, and
// unmapping.
template <class Checksum>
Lap mapAndChecksum(const QString& path, Checksum&& checksum)
{
    const Stopwatch watch;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    const qint64 size = file.size();
    const uchar* map = size > 0 ? file.map(0, size) : nullptr;
    if (!map)
        return {};
    checksum(reinterpret_cast<const char*>(map), size);
    file.close(); // unmaps
    return watch.lap();
}

// The floor, like for like with the store: the file mapped as the store maps it, and the CRC-32
// of all its bytes taken by the store's own checksum code in one run.
Lap readAndChecksum(const QString& path, quint32* crcOut)
{
    return mapAndChecksum(path, [crcOut](const char* bytes, qint64 size) { *crcOut = FrameChecksum::of(bytes, size); });
}

// For reference, not the floor: the same bytes, each frame's CRC-32 taken on its own as the store
// must (every frame carries its own checksum). Costs a few per cent over one run.
Lap readAndChecksumEachFrame(const QString& path, quint32* crcOut)
{
    return mapAndChecksum(path, [crcOut](const char* bytes, qint64 size) {
        quint32 all = 0;
        for (qint64 at = 0; size - at >= 8;) {
            const quint32 length = qFromLittleEndian<quint32>(bytes + at);
            if (length < 8 || length > size - at)
                break;
            all ^= FrameChecksum::of(bytes + at, length - 4);
            at += length;
        }
        *crcOut = all;
    });
}

Lap openBox(const QString& dir, const AdapterRegistry& registry, int* length)
{
    Box box(QStringLiteral("subscribers"), registry);
    const Stopwatch watch;
    box.open(dir);
    const Lap lap = watch.lap();
    *length = box.length();
    return lap;
}

int run(const char* label, bool distinctKeys, int rounds, const AdapterRegistry& registry)
{
    QTemporaryDir dir;
    if (!dir.isValid() || !buildBox(dir.path(), registry, distinctKeys)) {
        std::fprintf(stderr, "cannot build the box\n");
        return 1;
    }
    const QString path = dir.filePath(QStringLiteral("subscribers.cask"));
    const qint64 size = QFileInfo(path).size();

    std::vector<double> refWall, refCpu, openWall, openCpu, eachWall;
    quint32 crc = 0;
    quint32 frameCrcs = 0;
    int length = 0;
    for (int round = 0; round < rounds; ++round) { // interleaved, so both see the same cache state
        const Lap ref = readAndChecksum(path, &crc);
        const Lap open = openBox(dir.path(), registry, &length);
        eachWall.push_back(readAndChecksumEachFrame(path, &frameCrcs).wall);
        refWall.push_back(ref.wall);
        refCpu.push_back(ref.cpu);
        openWall.push_back(open.wall);
        openCpu.push_back(open.cpu);
    }
    std::printf("%s: %d frames, %lld bytes, %d keys after opening, %d rounds\n", label, kFrames, size, length, rounds);
    const auto print = [](const char* clock, const std::vector<double>& r, const std::vector<double>& o) {
        const Figures ref = summarise(r);
        const Figures open = summarise(o);
        std::printf("  %s  map + crc32: best %8.3f median %8.3f ms | open box: best %8.3f median %8.3f ms"
                    " | ratio best %.2f median %.2f (limit 1.50)\n",
                    clock, ref.best, ref.median, open.best, open.median, open.best / ref.best,
                    open.median / ref.median);
    };
    print("wall", refWall, openWall);
    print("cpu ", refCpu, openCpu);
    const Figures each = summarise(eachWall);
    std::printf("  (for reference: map + crc32 of each frame on its own: best %8.3f median %8.3f ms wall)\n", each.best,
                each.median);
    std::printf("  (crc of the file %08x)\n", crc);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 7;
    DiagnosticLog::setSink([](const QString&) {});
    AdapterRegistry registry;
    LocalStore::registerRecordAdapters(registry);
    int rc = run("distinct keys (one frame per key)", true, rounds, registry);
    rc |= run("three keys rewritten (superseded frames)", false, rounds, registry);
    return rc;
}
