/*
 * Decodes keys and values from one frame's bytes with a cursor that only moves forward, throwing
 * BoxError when bytes run short or a byte is one a valid frame cannot hold. A type byte at or
 * above kRecordBase names a registered adapter, which reads the record's fields back through this
 * same reader. Nesting is counted in m_depth, raised by enter and lowered by DepthGuard, so
 * recursion stops at kMaxNesting. skipValue makes the same checks without building values.
 */
#include "store/BoxReader.h"

#include "store/AdapterRegistry.h"
#include "store/BoxError.h"
#include "store/BoxFormat.h"
#include "store/TypeAdapter.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {
BoxError corrupt(const QString& message)
{
    return BoxError(BoxError::Kind::Corrupt, message);
}

// Leaves the nesting level on every way out of a record.
struct DepthGuard
{
    // A reference, so the destructor lowers the reader's own counter even when the adapter throws.
    int& depth;
    ~DepthGuard() { --depth; }
};
} // namespace

BoxReader::BoxReader(QByteArrayView bytes, const AdapterRegistry& registry)
    : m_pos(bytes.data())
    , m_end(bytes.data() + bytes.size())
    , m_registry(registry)
{}

void BoxReader::notEnoughBytes()
{
    throw corrupt(QStringLiteral("Not enough bytes available."));
}

double BoxReader::readDouble()
{
    need(8);
    // The bits are read little-endian into an integer and then copied into the double, so the
    // host's byte order does not matter.
    const quint64 bits = qFromLittleEndian<quint64>(m_pos);
    m_pos += 8;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

QByteArrayView BoxReader::readUtf8(qsizetype n)
{
    need(n);
    const QByteArrayView bytes(m_pos, n);
    // The cursor moves only after the check passes, and setAsciiOnly(true) skips the check.
    if (!m_asciiOnly && !bytes.isValidUtf8())
        throw corrupt(QStringLiteral("Malformed UTF-8 text. Frame might be corrupted."));
    m_pos += n;
    return bytes;
}

QString BoxReader::readText()
{
    const quint32 n = readUint32();
    return QString::fromUtf8(readUtf8(qsizetype(n)));
}

BoxKeyView BoxReader::readKey()
{
    switch (readByte()) {
    case BoxFormat::kIntKey: return BoxKeyView::ofInt(readUint32());
    case BoxFormat::kTextKey: {
        // A text key has one length byte, so it holds at most 255 bytes.
        const quint8 n = readByte();
        return BoxKeyView::ofText(readUtf8(n));
    }
    default: throw corrupt(QStringLiteral("Unsupported key type. Frame might be corrupted."));
    }
}

const TypeAdapter& BoxReader::adapterForTypeByte(quint8 typeByte) const
{
    if (typeByte >= BoxFormat::kRecordBase) {
        if (const TypeAdapter* adapter = m_registry.find(quint8(typeByte - BoxFormat::kRecordBase)))
            return *adapter;
        throw corrupt(
            QStringLiteral("Cannot read, unknown typeId: %1. Did you forget to register an adapter?").arg(typeByte));
    }
    // Lists, maps, dates and big integers are part of the format but never written by this program.
    throw corrupt(QStringLiteral("Unsupported value type: %1. Frame might be corrupted.").arg(typeByte));
}

void BoxReader::enter()
{
    // The count is lowered here on failure because no DepthGuard exists yet to undo the raise.
    if (++m_depth > BoxFormat::kMaxNesting) {
        --m_depth;
        throw corrupt(QStringLiteral("Records nested too deeply. Frame might be corrupted."));
    }
}

BoxValue BoxReader::readValue()
{
    const quint8 type = readByte();
    switch (type) {
    case BoxFormat::kNull: return BoxValue();
    case BoxFormat::kInt: {
        // A whole number kept as a double; anything a qint64 cannot hold reads as 0.
        const double d = readDouble();
        // The bound stays below 2^63, about 9.22e18, so the cast is defined; NaN, infinities and
        // 1e19 all give 0.
        return BoxValue::fromInt(std::isfinite(d) && std::fabs(d) < 9.2e18 ? qint64(d) : 0);
    }
    case BoxFormat::kDouble: return BoxValue::fromDouble(readDouble());
    case BoxFormat::kBool: return BoxValue::fromBool(readByte() != 0);
    case BoxFormat::kText: return BoxValue::fromText(readText());
    default: {
        const TypeAdapter& adapter = adapterForTypeByte(type);
        enter();
        DepthGuard guard{m_depth};
        return BoxValue::fromRecord(adapter.typeId(), adapter.read(*this));
    }
    }
}

void BoxReader::skipValue()
{
    const quint8 type = readByte();
    switch (type) {
    case BoxFormat::kNull: return;
    case BoxFormat::kInt:
    case BoxFormat::kDouble:
        need(8);
        m_pos += 8;
        return;
    case BoxFormat::kBool:
        need(1);
        m_pos += 1;
        return;
    case BoxFormat::kText: readUtf8(qsizetype(readUint32())); return;
    default: {
        // Our adapters all write the same shape: a count, then (index, value) pairs.
        adapterForTypeByte(type);
        enter();
        DepthGuard guard{m_depth};
        const quint8 count = readByte();
        for (int i = 0; i < count; ++i) {
            need(2);
            // After need(2), m_pos[1] is the field's type byte; a text field skips its index and
            // type, then its count and its checked bytes.
            if (quint8(m_pos[1]) == BoxFormat::kText) { // most fields: walked here, without a call
                m_pos += 2;
                readUtf8(qsizetype(readUint32()));
                continue;
            }
            ++m_pos; // the field index
            skipValue();
        }
    }
    }
}
