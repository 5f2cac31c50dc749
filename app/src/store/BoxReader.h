#pragma once

#include "store/BoxKeyView.h"
#include "store/BoxValue.h"

#include <QByteArrayView>
#include <QtEndian>

class AdapterRegistry;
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
