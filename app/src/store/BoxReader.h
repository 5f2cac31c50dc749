#pragma once

#include "store/AdapterRegistry.h"
#include "store/BoxFormat.h"
#include "store/BoxKeyView.h"
#include "store/BoxValue.h"

#include <QByteArrayView>
#include <QtEndian>

class TypeAdapter;

// Reads keys and values from the bytes of one frame. Running past the end throws
// BoxError "Not enough bytes available."; bytes a valid frame cannot hold throw BoxError too.
class BoxReader
{
public:
    BoxReader(QByteArrayView bytes, const AdapterRegistry& registry);

    qsizetype remaining() const { return m_end - m_pos; }
    QByteArrayView rest() const { return QByteArrayView(m_pos, m_end - m_pos); }
    const AdapterRegistry& registry() const { return m_registry; }

    // Set when the bytes are known to be ASCII, so texts need no UTF-8 check.
    void setAsciiOnly(bool ascii) { m_asciiOnly = ascii; }

    quint8 readByte()
    {
        need(1);
        return quint8(*m_pos++);
    }
    quint32 readUint32()
    {
        need(4);
        const quint32 v = qFromLittleEndian<quint32>(m_pos);
        m_pos += 4;
        return v;
    }
    double readDouble();
    QString readText(); // 4-byte count, then strict UTF-8

    BoxKeyView readKey();
    BoxValue readValue();
    // Walks one value with every check readValue makes, without building it.
    void skipValue();

    // The frames this program writes, walked in one loop with the checks readKey and skipValue
    // make: an ASCII frame body holding a key and either nothing (a deletion) or one registered
    // record whose fields are texts, nulls, numbers or booleans. Anything else, and anything
    // wrong, returns false: the caller then reads the body with a BoxReader, which names the fault.
    static bool walkPlainFrame(QByteArrayView body, const AdapterRegistry& registry, BoxKeyView& key,
                               QByteArrayView& value);

private:
    void need(qsizetype n) const
    {
        if (m_end - m_pos < n) [[unlikely]]
            notEnoughBytes();
    }
    [[noreturn]] static void notEnoughBytes();
    QByteArrayView readUtf8(qsizetype n);
    const TypeAdapter& adapterForTypeByte(quint8 typeByte) const;
    void enter();

    const char* m_pos;
    const char* m_end;
    const AdapterRegistry& m_registry;
    int m_depth = 0;
    bool m_asciiOnly = false;
};

// Defined here, not in the .cpp: opening a box calls it once per frame, and inlined into the
// frame scan it makes opening a box of rewritten keys a quarter faster.
inline bool BoxReader::walkPlainFrame(QByteArrayView body, const AdapterRegistry& registry, BoxKeyView& key,
                                      QByteArrayView& value)
{
    const char* p = body.data();
    const char* const end = p + body.size();
    if (end - p < 2)
        return false;
    if (quint8(p[0]) == BoxFormat::kTextKey) {
        const qsizetype n = quint8(p[1]);
        if (end - p - 2 < n)
            return false;
        key = BoxKeyView::ofText(QByteArrayView(p + 2, n));
        p += 2 + n;
    } else if (quint8(p[0]) == BoxFormat::kIntKey) {
        if (end - p < 5)
            return false;
        key = BoxKeyView::ofInt(qFromLittleEndian<quint32>(p + 1));
        p += 5;
    } else {
        return false;
    }
    value = QByteArrayView(p, end - p);
    if (p == end)
        return true;
    const quint8 type = quint8(p[0]);
    if (end - p < 2 || type < BoxFormat::kRecordBase || !registry.find(quint8(type - BoxFormat::kRecordBase)))
        return false;
    int fields = quint8(p[1]);
    p += 2;
    for (; fields > 0; --fields) {
        // Each field: its index, its type byte, then the payload.
        if (end - p < 2)
            return false;
        switch (quint8(p[1])) {
        case BoxFormat::kText: {
            if (end - p < 6)
                return false;
            const quint32 n = qFromLittleEndian<quint32>(p + 2);
            if (quint64(end - p - 6) < n)
                return false;
            p += 6 + qsizetype(n);
            break;
        }
        case BoxFormat::kNull: p += 2; break;
        case BoxFormat::kInt:
        case BoxFormat::kDouble:
            if (end - p < 10)
                return false;
            p += 10;
            break;
        case BoxFormat::kBool:
            if (end - p < 3)
                return false;
            p += 3;
            break;
        default: return false;
        }
    }
    return true;
}
