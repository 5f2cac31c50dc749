/*
 * Appends the box encoding to a caller's buffer: fixed-width numbers go little-endian, texts as a
 * 4-byte UTF-8 byte count and then the bytes, keys as a kind byte plus payload, and values as a
 * type byte plus payload. Records go through their registered adapter, which writes its fields
 * back through writeField and writeIntField on this same writer; the result is the shape BoxReader
 * reads.
 */
#include "store/BoxWriter.h"

#include "store/AdapterRegistry.h"
#include "store/BoxError.h"
#include "store/BoxFormat.h"
#include "store/TypeAdapter.h"

#include <QtEndian>

#include <cstring>

BoxWriter::BoxWriter(QByteArray& out, const AdapterRegistry& registry)
    : m_out(out)
    , m_registry(registry)
{}

void BoxWriter::writeUint32(quint32 v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    m_out.append(bytes, 4);
}

void BoxWriter::writeDouble(double v)
{
    quint64 bits;
    // The double's bit pattern is copied into an integer so that it can be stored little-endian.
    std::memcpy(&bits, &v, sizeof bits);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    m_out.append(bytes, 8);
}

void BoxWriter::writeText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // The count is in UTF-8 bytes, not characters: "é" is one QChar but counts as 2.
    writeUint32(quint32(utf8.size()));
    m_out.append(utf8);
}

void BoxWriter::writeKey(const BoxKey& key)
{
    if (key.isInt()) {
        writeByte(BoxFormat::kIntKey);
        writeUint32(key.toInt());
        return;
    }
    const QByteArray utf8 = key.toText().toUtf8();
    // The limit keeps the length within the single length byte written next.
    if (utf8.size() > BoxFormat::kMaxTextKeyBytes)
        throw BoxError(BoxError::Kind::Usage, QStringLiteral("A text key may hold at most 255 bytes of UTF-8."));
    writeByte(BoxFormat::kTextKey);
    writeByte(quint8(utf8.size()));
    m_out.append(utf8);
}

void BoxWriter::writeValue(const BoxValue& value)
{
    switch (value.type()) {
    case BoxValue::Type::Null: writeByte(BoxFormat::kNull); return;
    case BoxValue::Type::Int:
        writeByte(BoxFormat::kInt);
        writeDouble(double(value.toInt()));
        return;
    case BoxValue::Type::Double:
        writeByte(BoxFormat::kDouble);
        writeDouble(value.toDouble());
        return;
    case BoxValue::Type::Bool:
        writeByte(BoxFormat::kBool);
        writeByte(value.toBool() ? 1 : 0);
        return;
    case BoxValue::Type::Text:
        writeByte(BoxFormat::kText);
        writeText(value.toText());
        return;
    case BoxValue::Type::Record: {
        const BoxValue::Record* record = value.record();
        const TypeAdapter* adapter = m_registry.find(record->typeId);
        // The adapter is handed the std::any only when the type it holds is the one the adapter
        // declares.
        if (!adapter || adapter->recordType() != record->value.type())
            throw BoxError(BoxError::Kind::Usage,
                           QStringLiteral("Cannot write, unknown type. Did you forget to register an adapter?"));
        writeByte(quint8(BoxFormat::kRecordBase + record->typeId));
        adapter->write(*this, record->value);
        return;
    }
    }
}

void BoxWriter::writeField(quint8 index, const QString& text)
{
    writeByte(index);
    writeByte(BoxFormat::kText);
    writeText(text);
}

void BoxWriter::writeField(quint8 index, const std::optional<QString>& text)
{
    if (text) {
        writeField(index, *text);
    } else {
        writeByte(index);
        // An absent text is written as the index and the null type byte, 2 bytes in all.
        writeByte(BoxFormat::kNull);
    }
}

void BoxWriter::writeIntField(quint8 index, qint64 value)
{
    writeByte(index);
    // Goes through writeValue, so an integer field takes 10 bytes: the index, kInt and an 8-byte
    // double.
    writeValue(BoxValue::fromInt(value));
}
