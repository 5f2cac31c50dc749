#pragma once

#include "store/BoxKey.h"
#include "store/BoxValue.h"

#include <QByteArray>
#include <QString>

#include <optional>

class AdapterRegistry;

// Appends keys and values in the box encoding to a byte buffer.
class BoxWriter
{
public:
    BoxWriter(QByteArray& out, const AdapterRegistry& registry);

    void writeByte(quint8 v) { m_out.append(char(v)); }
    void writeUint32(quint32 v);
    void writeDouble(double v);
    void writeText(const QString& text); // 4-byte count, then UTF-8

    // Throws BoxError for a text key longer than 255 UTF-8 bytes.
    void writeKey(const BoxKey& key);
    // Throws BoxError for a record kind without a registered adapter.
    void writeValue(const BoxValue& value);

    // One record field: its index, then its value (absent -> the null value).
    void writeField(quint8 index, const QString& text);
    void writeField(quint8 index, const std::optional<QString>& text);
    void writeIntField(quint8 index, qint64 value);

private:
    QByteArray& m_out;
    const AdapterRegistry& m_registry;
};
