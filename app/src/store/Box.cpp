#include "store/Box.h"

#include "store/BoxError.h"
#include "store/BoxFormat.h"
#include "store/BoxReader.h"
#include "store/BoxWriter.h"
#include "store/DiagnosticLog.h"
#include "store/FrameScanner.h"

#include <QDir>
#include <QScopeGuard>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

namespace {
constexpr qsizetype kWriteBufferStart = 4096;
constexpr qsizetype kCompactionBuffer = 64000;

BoxError ioError(const QString& message)
{
    return BoxError(BoxError::Kind::Io, message);
}

// Replaces target by source in one step where the platform allows it.
bool replaceFile(const QString& source, const QString& target)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(source.toStdWString()),
                            std::filesystem::path(target.toStdWString()), ec);
    if (!ec)
        return true;
    QFile::remove(target);
    return QFile::rename(source, target);
}
} // namespace

Box::Box(const QString& name, const AdapterRegistry& registry)
    : m_name(name.toLower())
    , m_registry(registry)
{
}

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
    case BoxLock::Outcome::Acquired:
        break;
    case BoxLock::Outcome::HeldElsewhere:
        throw BoxError(BoxError::Kind::Locked,
                       QStringLiteral("The box \"%1\" is in use by another process (%2).").arg(m_name, lockPath()));
    case BoxLock::Outcome::Failed:
        throw ioError(QStringLiteral("Cannot lock the box \"%1\": %2.").arg(m_name, why));
    }

    try {
        const QString cask = filePath();
        const QString caskc = compactPath();
        if (QFile::exists(cask)) {
            if (QFile::exists(caskc) && !QFile::remove(caskc))
                throw ioError(QStringLiteral("Cannot delete %1.").arg(caskc));
        } else if (QFile::exists(caskc)) {
            DiagnosticLog::print(QStringLiteral("Restoring compacted file."));
            if (!QFile::rename(caskc, cask))
                throw ioError(QStringLiteral("Cannot rename %1 to %2.").arg(caskc, cask));
            m_report.restoredCompacted = true;
        } else {
            QFile create(cask);
            if (!create.open(QIODevice::WriteOnly))
                throw ioError(QStringLiteral("Cannot create %1: %2").arg(cask, create.errorString()));
        }

        QFile in(cask);
        if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            throw ioError(QStringLiteral("Cannot read %1: %2").arg(cask, in.errorString()));
        const qint64 size = in.size();
        QByteArray bytes(size, Qt::Uninitialized);
        if (size > 0 && in.read(bytes.data(), size) != size)
            throw ioError(QStringLiteral("Cannot read %1: %2").arg(cask, in.errorString()));
        in.close();

        const FrameScanner::Result scan = loadBlock(std::move(bytes));
        m_report.frames = scan.frames;
        if (scan.damaged) {
            DiagnosticLog::print(QStringLiteral("Recovering corrupted box."));
            if (!QFile::resize(cask, scan.goodLength))
                throw ioError(QStringLiteral("Cannot cut %1 to its last good frame.").arg(cask));
            m_report.recovered = true;
            m_report.cutAt = scan.goodLength;
        }
        m_orderValid = false;
        openForWriting(scan.goodLength);
    } catch (...) {
        resetState();
        m_lock.release();
        throw;
    }
}

void Box::openForWriting(qint64 position)
{
    m_file.setFileName(filePath());
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw ioError(QStringLiteral("Cannot open %1 for writing: %2").arg(filePath(), m_file.errorString()));
    if (!m_file.seek(position)) {
        m_file.close();
        throw ioError(QStringLiteral("Cannot seek in %1.").arg(filePath()));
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
            writer.writeUint32(quint32(crc32(0L, reinterpret_cast<const Bytef*>(buffer.constData() + start),
                                             uInt(end - start))));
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
    if (m_compacting)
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
        out.close();
    } catch (const BoxError& e) {
        QFile::remove(caskc);
        DiagnosticLog::print(e.message());
        return;
    }

    m_file.close();
    if (!replaceFile(caskc, cask)) {
        // The old file is whole; keep writing to it.
        QFile::remove(caskc);
        DiagnosticLog::print(QStringLiteral("Could not compact box: cannot replace %1.").arg(cask));
        try {
            openForWriting(m_writePos);
        } catch (const BoxError& e) {
            DiagnosticLog::print(e.message());
        }
        return;
    }
    try {
        loadBlock(std::move(compacted)); // every key once now, so nothing is superseded
        openForWriting(m_writePos);
    } catch (const BoxError& e) {
        DiagnosticLog::print(e.message());
    }
}

FrameScanner::Result Box::loadBlock(QByteArray bytes)
{
    m_index.clear();
    m_blocks.clear();
    m_superseded = 0;
    m_orderValid = false;
    m_blocks.push_back(std::move(bytes));
    const QByteArray& block = m_blocks.back();
    m_index.reserve(FrameScanner::estimateFrames(QByteArrayView(block)));
    const FrameScanner::Result scan = FrameScanner::scan(
        QByteArrayView(block), m_registry,
        [this](BoxKeyView key, QByteArrayView value, qint64 offset, quint32 length) {
            indexFrame(key, value, offset, length);
        });
    m_writePos = scan.goodLength;
    return scan;
}

StoreResult Box::clear()
{
    if (!isOpen())
        return StoreResult::failure(QStringLiteral("The box \"%1\" is not open.").arg(m_name));
    if (!m_file.resize(0) || !m_file.seek(0))
        return StoreResult::failure(QStringLiteral("Cannot empty %1: %2").arg(filePath(), m_file.errorString()));
    m_writePos = 0;
    m_index.clear();
    m_blocks.clear();
    m_superseded = 0;
    m_orderValid = false;
    return StoreResult::success();
}
