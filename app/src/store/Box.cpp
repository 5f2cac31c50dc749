#include "store/Box.h"

#include "store/BoxError.h"
#include "store/BoxFiles.h"
#include "store/BoxFormat.h"
#include "store/BoxReader.h"
#include "store/BoxWriter.h"
#include "store/DiagnosticLog.h"
#include "store/FrameChecksum.h"
#include "store/FrameScanner.h"
#include "store/StoreAlert.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace {
constexpr qsizetype kWriteBufferStart = 4096;
constexpr qsizetype kCompactionBuffer = 64000;

BoxError ioError(const QString& message)
{
    return BoxError(BoxError::Kind::Io, message);
}

} // namespace

Box::Box(const QString& name, const AdapterRegistry& registry)
    : m_name(name.toLower())
    , m_registry(registry)
{}

Box::~Box()
{
    close();
}

QString Box::filePath() const
{
    return m_directory + QLatin1Char('/') + m_name + QStringLiteral(".cask");
}

QString Box::compactPath() const
{
    return m_directory + QLatin1Char('/') + m_name + QStringLiteral(".caskc");
}

QString Box::lockPath() const
{
    return m_directory + QLatin1Char('/') + m_name + QStringLiteral(".lock");
}

void Box::open(const QString& directory)
{
    if (isOpen())
        return;
    m_directory = QDir::cleanPath(QDir::fromNativeSeparators(directory));
    m_report = OpenReport{};

    // The lock comes first: a second process must not touch the files of a box in use,
    // not even a half-built N.caskc of a running compaction.
    QString why;
    switch (m_lock.acquire(lockPath(), &why)) {
    case BoxLock::Outcome::Acquired: break;
    case BoxLock::Outcome::HeldElsewhere:
        throw BoxError(BoxError::Kind::Locked,
                       QStringLiteral("The box \"%1\" is in use by another process (%2).").arg(m_name, lockPath()));
    case BoxLock::Outcome::Failed: throw ioError(QStringLiteral("Cannot lock the box \"%1\": %2.").arg(m_name, why));
    }

    try {
        const QString cask = filePath();
        const QString caskc = compactPath();
        if (QFile::exists(cask)) {
            // N.caskc beside N.cask is a compaction that did not finish, and N.cask is whole: drop
            // it. Only an empty N.cask beside a non-empty N.caskc is the other way round (a
            // replacement that failed half-way left the box in N.caskc alone): keep that copy.
            if (QFile::exists(caskc)) {
                if (QFileInfo(cask).size() == 0 && QFileInfo(caskc).size() > 0) {
                    DiagnosticLog::print(QStringLiteral("Restoring compacted file."));
                    QString why;
                    if (!BoxFiles::replace(caskc, cask, &why))
                        throw ioError(QStringLiteral("Cannot rename %1 to %2: %3").arg(caskc, cask, why));
                    m_report.restoredCompacted = true;
                } else {
                    if (!QFile::remove(caskc))
                        throw ioError(QStringLiteral("Cannot delete %1.").arg(caskc));
                    m_report.droppedCompaction = true;
                }
            }
        } else if (QFile::exists(caskc)) {
            DiagnosticLog::print(QStringLiteral("Restoring compacted file."));
            QString why;
            if (!BoxFiles::replace(caskc, cask, &why))
                throw ioError(QStringLiteral("Cannot rename %1 to %2: %3").arg(caskc, cask, why));
            m_report.restoredCompacted = true;
        } else {
            QFile create(cask);
            if (!create.open(QIODevice::WriteOnly))
                throw ioError(QStringLiteral("Cannot create %1: %2").arg(cask, create.errorString()));
        }
        loadFile();
        openForWriting(m_writePos);
    } catch (...) {
        resetState();
        m_lock.release();
        throw;
    }
}

void Box::loadFile()
{
    const QString cask = filePath();
    releaseMapping();
    auto file = std::make_unique<QFile>(cask);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw ioError(QStringLiteral("Cannot read %1: %2").arg(cask, file->errorString()));
    const qint64 size = file->size();
    // Mapped, the file's pages are used where they lie in the cache instead of being copied.
    uchar* map = size > 0 ? file->map(0, size) : nullptr;
    QByteArray bytes;
    if (map) {
        bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(map), size);
        m_mapped = std::move(file);
    } else {
        bytes = QByteArray(size, Qt::Uninitialized);
        if (size > 0 && file->read(bytes.data(), size) != size)
            throw ioError(QStringLiteral("Cannot read %1: %2").arg(cask, file->errorString()));
    }

    FrameScanner::Result scan = loadBlock(bytes);
    m_report.frames = scan.frames;
    if (scan.damaged) {
        DiagnosticLog::print(QStringLiteral("Recovering corrupted box."));
        if (m_mapped) {
            // A mapped file cannot be shortened everywhere: keep a copy of the good frames instead.
            scan = loadBlock(QByteArray(bytes.constData(), scan.goodLength));
            bytes = QByteArray();
            releaseMapping();
        }
        if (!QFile::resize(cask, scan.goodLength))
            throw ioError(QStringLiteral("Cannot cut %1 to its last good frame.").arg(cask));
        m_report.recovered = true;
        m_report.cutAt = scan.goodLength;
    }
    m_orderValid = false;
}

void Box::releaseMapping()
{
    if (m_mapped) {
        m_mapped->close(); // unmaps
        m_mapped.reset();
    }
}

void Box::openForWriting(qint64 position)
{
    // Never create the file here: a box file that vanished must not come back empty with the
    // next frame written after a gap of zeros.
    m_file.setFileName(filePath());
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        throw ioError(QStringLiteral("Cannot open %1 for writing: %2").arg(filePath(), m_file.errorString()));
    const qint64 size = m_file.size();
    if (size != position || !m_file.seek(position)) {
        m_file.close();
        throw ioError(QStringLiteral("%1 is not the file that was read (%2 bytes where %3 were expected).")
                          .arg(filePath())
                          .arg(size)
                          .arg(position));
    }
    m_writePos = position;
}

void Box::indexFrame(BoxKeyView key, QByteArrayView value, qint64 offset, quint32 length)
{
    if (value.isEmpty()) {
        if (m_index.remove(key)) {
            ++m_superseded;
            m_orderValid = false;
        }
        return;
    }
    if (m_index.put(Entry{key, value.data(), quint32(value.size()), length, offset}))
        ++m_superseded;
    else
        m_orderValid = false;
}

void Box::resetState()
{
    m_file.close();
    m_index.clear();
    m_blocks.clear();
    releaseMapping();
    m_compactionFailed = false;
    m_unwritable.clear();
    m_order.clear();
    m_orderValid = false;
    m_superseded = 0;
    m_writePos = 0;
}

void Box::close()
{
    if (!isOpen() && !m_lock.isHeld())
        return;
    resetState();
    m_lock.release();
}

bool Box::containsKey(const BoxKey& key) const
{
    const QByteArray utf8 = key.isText() ? key.toText().toUtf8() : QByteArray();
    const BoxKeyView view = key.isText() ? BoxKeyView::ofText(utf8) : BoxKeyView::ofInt(key.toInt());
    return m_index.find(view) != nullptr;
}

std::optional<BoxValue> Box::get(const BoxKey& key) const
{
    const QByteArray utf8 = key.isText() ? key.toText().toUtf8() : QByteArray();
    const BoxKeyView view = key.isText() ? BoxKeyView::ofText(utf8) : BoxKeyView::ofInt(key.toInt());
    const Entry* entry = m_index.find(view);
    return entry ? decode(*entry) : std::nullopt;
}

std::optional<BoxValue> Box::decode(const Entry& entry) const
{
    // The bytes passed every check when they were read or written, so this cannot fail in practice.
    try {
        BoxReader reader(QByteArrayView(entry.value, entry.valueSize), m_registry);
        return reader.readValue();
    } catch (const BoxError& e) {
        DiagnosticLog::print(QStringLiteral("Cannot decode a value of box \"%1\": %2").arg(m_name, e.message()));
        return std::nullopt;
    }
}

const std::vector<BoxKeyView>& Box::orderedKeys() const
{
    if (m_orderValid)
        return m_order;
    struct Item
    {
        BoxKeyView view;
        QString text;
    };
    std::vector<Item> items;
    items.reserve(size_t(m_index.size()));
    m_index.forEach([&items](const Entry& e) {
        items.push_back({e.key, e.key.isText ? QString::fromUtf8(e.key.text, e.key.size) : QString()});
    });
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.view.isText != b.view.isText)
            return !a.view.isText;
        if (!a.view.isText)
            return a.view.number < b.view.number;
        return a.text < b.text; // UTF-16 code units: character-code order
    });
    m_order.clear();
    m_order.reserve(items.size());
    for (const Item& item : items)
        m_order.push_back(item.view);
    m_orderValid = true;
    return m_order;
}

QList<BoxKey> Box::keys() const
{
    QList<BoxKey> out;
    for (const BoxKeyView& view : orderedKeys())
        out.append(view.toKey());
    return out;
}

QList<BoxValue> Box::values() const
{
    QList<BoxValue> out;
    for (const BoxKeyView& view : orderedKeys()) {
        if (std::optional<BoxValue> value = decode(*m_index.find(view)))
            out.append(std::move(*value));
    }
    return out;
}

StoreResult Box::put(const BoxKey& key, const BoxValue& value)
{
    return putAll({{key, value}});
}

StoreResult Box::putAll(const QList<std::pair<BoxKey, BoxValue>>& entries)
{
    if (!isOpen())
        return StoreResult::failure(QStringLiteral("The box \"%1\" is not open.").arg(m_name));
    if (!m_unwritable.isEmpty())
        return refuseWrite();
    if (entries.isEmpty())
        return StoreResult::success();

    struct Placed
    {
        qsizetype start, keyAt, valueAt, end;
    };
    QByteArray buffer;
    buffer.reserve(kWriteBufferStart);
    std::vector<Placed> placed;
    placed.reserve(size_t(entries.size()));
    try {
        BoxWriter writer(buffer, m_registry);
        for (const auto& [key, value] : entries) {
            const qsizetype start = buffer.size();
            writer.writeUint32(0); // length, filled in below
            const qsizetype keyAt = buffer.size();
            writer.writeKey(key);
            const qsizetype valueAt = buffer.size();
            writer.writeValue(value);
            const qsizetype end = buffer.size();
            const qint64 length = end - start + 4;
            if (length > qint64(std::numeric_limits<quint32>::max()))
                throw BoxError(BoxError::Kind::Usage, QStringLiteral("The value is too large for one frame."));
            qToLittleEndian(quint32(length), buffer.data() + start);
            writer.writeUint32(FrameChecksum::of(buffer.constData() + start, end - start));
            placed.push_back({start, keyAt, valueAt, end});
        }
    } catch (const BoxError& e) {
        return StoreResult::failure(e.message());
    }

    // Apply to the index first: readers see the change before it is on disk.
    m_blocks.push_back(std::move(buffer));
    const char* block = m_blocks.back().constData();
    struct Undo
    {
        BoxKeyView key;
        std::optional<Entry> previous;
    };
    std::vector<Undo> undo;
    undo.reserve(placed.size());
    const int supersededBefore = m_superseded;
    for (const Placed& p : placed) {
        BoxKeyView key;
        if (quint8(block[p.keyAt]) == BoxFormat::kIntKey)
            key = BoxKeyView::ofInt(qFromLittleEndian<quint32>(block + p.keyAt + 1));
        else
            key = BoxKeyView::ofText(QByteArrayView(block + p.keyAt + 2, quint8(block[p.keyAt + 1])));
        const Entry* current = m_index.find(key);
        undo.push_back({key, current ? std::optional<Entry>(*current) : std::nullopt});
        indexFrame(key, QByteArrayView(block + p.valueAt, p.end - p.valueAt), m_writePos + p.start,
                   quint32(p.end - p.start + 4));
    }

    const QByteArray& bytes = m_blocks.back();
    const qint64 written = m_file.seek(m_writePos) ? m_file.write(bytes) : -1;
    if (written != bytes.size()) {
        const QString why = m_file.errorString();
        // Nothing of a failed write may stay behind: not in the file, not in the index.
        m_file.resize(m_writePos);
        m_file.seek(m_writePos);
        for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
            if (it->previous)
                m_index.put(*it->previous);
            else
                m_index.remove(it->key);
        }
        m_superseded = supersededBefore;
        m_orderValid = false;
        m_blocks.pop_back();
        return StoreResult::failure(QStringLiteral("Cannot write to %1: %2").arg(filePath(), why));
    }
    m_writePos += written;
    compactIfNeeded();
    return StoreResult::success();
}

void Box::compactIfNeeded()
{
    if (m_superseded <= kCompactionThreshold)
        return;
    if (!m_index.isEmpty() && double(m_superseded) / double(m_index.size()) <= kCompactionRatio)
        return;
    compact();
}

void Box::compact()
{
    if (m_compacting || m_compactionFailed || !m_unwritable.isEmpty())
        return;
    m_compacting = true;
    const auto done = qScopeGuard([this] { m_compacting = false; });

    std::vector<Entry> live;
    live.reserve(size_t(m_index.size()));
    m_index.forEach([&live](const Entry& entry) { live.push_back(entry); });
    std::sort(live.begin(), live.end(), [](const Entry& a, const Entry& b) { return a.frameOffset < b.frameOffset; });

    const QString cask = filePath();
    const QString caskc = compactPath();
    QByteArray compacted;
    try {
        QFile in(cask);
        if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            throw ioError(QStringLiteral("Could not compact box: %1").arg(in.errorString()));
        const QByteArray old = in.readAll();
        in.close();
        qint64 total = 0;
        for (const Entry& e : live)
            total += e.frameLength;
        compacted.reserve(total);
        QFile out(caskc);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            throw ioError(QStringLiteral("Could not compact box: %1").arg(out.errorString()));
        QByteArray chunk;
        chunk.reserve(kCompactionBuffer);
        const auto flush = [&] {
            if (!chunk.isEmpty() && out.write(chunk) != chunk.size())
                throw ioError(QStringLiteral("Could not compact box: %1").arg(out.errorString()));
            chunk.clear();
        };
        for (const Entry& e : live) {
            if (e.frameOffset + e.frameLength > old.size())
                throw ioError(QStringLiteral("Could not compact box: Unexpected EOF."));
            const QByteArrayView frame(old.constData() + e.frameOffset, e.frameLength);
            if (chunk.size() + frame.size() > kCompactionBuffer)
                flush();
            if (frame.size() > kCompactionBuffer) {
                if (out.write(frame.data(), frame.size()) != frame.size())
                    throw ioError(QStringLiteral("Could not compact box: %1").arg(out.errorString()));
            } else {
                chunk.append(frame);
            }
            compacted.append(frame);
        }
        flush();
        // On the disk before it replaces anything: a crash after the rename must find it whole.
        if (!BoxFiles::syncFile(out))
            throw ioError(QStringLiteral("Could not compact box: %1").arg(out.errorString()));
        out.close();
    } catch (const BoxError& e) {
        // N.cask is untouched and still open for writing; only the compaction is given up.
        QFile::remove(caskc);
        m_compactionFailed = true;
        DiagnosticLog::print(e.message());
        return;
    }

    // From here on the index lies in the compacted bytes, and no handle or mapping stays on
    // N.cask (some platforms refuse to replace a file that is open or mapped).
    loadBlock(std::move(compacted)); // every key once now, so nothing is superseded
    const qint64 compactedLength = m_writePos;
    m_file.close();
    releaseMapping();

    QString why;
    if (BoxFiles::replace(caskc, cask, &why)) {
        BoxFiles::syncDirectory(m_directory);
        try {
            openForWriting(compactedLength);
        } catch (const BoxError& e) {
            markUnwritable(e.message());
        }
        return;
    }

    m_compactionFailed = true;
    DiagnosticLog::print(QStringLiteral("Could not compact box: cannot replace %1: %2").arg(cask, why));
    if (!QFile::exists(cask)) {
        // N.caskc is now the only whole copy; the next opening moves it into place.
        markUnwritable(QStringLiteral("%1 is missing after a failed compaction; its records are kept in %2 "
                                      "and come back at the next start.")
                           .arg(cask, caskc));
        return;
    }
    // N.cask is whole: drop the new file and go on with the old one, as it is on the disk.
    QFile::remove(caskc);
    try {
        loadFile();
        openForWriting(m_writePos);
    } catch (const BoxError& e) {
        markUnwritable(e.message());
    }
}

void Box::markUnwritable(const QString& why)
{
    m_file.close();
    m_unwritable = why;
    StoreAlert::raise(QStringLiteral("The local box \"%1\" can no longer be written: %2").arg(m_name, why));
}

StoreResult Box::refuseWrite() const
{
    const QString message = QStringLiteral("The local box \"%1\" can no longer be written, so this change was "
                                           "not saved: %2 Restart Zentara.")
                                .arg(m_name, m_unwritable);
    StoreAlert::raise(message);
    return StoreResult::failure(message);
}

FrameScanner::Result Box::loadBlock(QByteArray bytes)
{
    m_index.clear();
    m_blocks.clear();
    m_superseded = 0;
    m_orderValid = false;
    m_blocks.push_back(std::move(bytes));
    const QByteArrayView block(m_blocks.back());

    // A file that rewrites a few keys goes straight into the index, where a frame of a key that
    // is there only overwrites its entry. A file of many keys is gathered and indexed in one go,
    // whose probes into the table overlap in the cache instead of each waiting behind the next
    // frame's checksum. The first frames tell the two apart: once they turn out to be mostly
    // distinct keys, the keys so far and every later frame are gathered.
    constexpr qint64 kFirstFrames = 256;
    std::vector<Entry> gathered;
    bool gathering = false;
    qint64 taken = 0;
    const FrameScanner::Result scan = FrameScanner::scan(
        block, m_registry, [&](BoxKeyView key, QByteArrayView value, qint64 offset, quint32 length) {
            if (gathering) {
                gathered.push_back(
                    Entry{key, value.isEmpty() ? nullptr : value.data(), quint32(value.size()), length, offset});
                return;
            }
            indexFrame(key, value, offset, length);
            if (++taken == kFirstFrames && m_index.size() > kFirstFrames / 2) {
                gathering = true;
                gathered.reserve(size_t(std::max<qint64>(FrameScanner::estimateFrames(block), kFirstFrames)));
                m_index.forEach([&gathered](const Entry& e) { gathered.push_back(e); }); // one per key
            }
        });
    if (gathering)
        m_superseded += int(m_index.build(std::move(gathered)));
    m_writePos = scan.goodLength;
    return scan;
}

StoreResult Box::clear()
{
    if (!isOpen())
        return StoreResult::failure(QStringLiteral("The box \"%1\" is not open.").arg(m_name));
    if (!m_unwritable.isEmpty())
        return refuseWrite();
    // Nothing may point into the mapped file when it is cut.
    m_index.clear();
    m_order.clear();
    m_blocks.clear();
    releaseMapping();
    m_superseded = 0;
    m_orderValid = false;
    if (!m_file.resize(0) || !m_file.seek(0)) {
        const QString why = m_file.errorString();
        // The frames are still on the disk: show them again rather than an empty box.
        try {
            m_file.close();
            loadFile();
            openForWriting(m_writePos);
        } catch (const BoxError& e) {
            markUnwritable(e.message());
        }
        return StoreResult::failure(QStringLiteral("Cannot empty %1: %2").arg(filePath(), why));
    }
    m_writePos = 0;
    return StoreResult::success();
}
