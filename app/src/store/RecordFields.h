#pragma once

#include "store/BoxValue.h"

#include <QString>
#include <QVarLengthArray>

#include <optional>

class BoxReader;

// The (field index, value) pairs of one stored record, as an adapter reads them.
class RecordFields
{
public:
    // Reads the field count byte and that many pairs; throws BoxError when the bytes end early.
    static RecordFields read(BoxReader& reader);

    const BoxValue* find(quint8 index) const;
    // A listed optional text: absent when the index is missing or holds no text.
    std::optional<QString> optionalText(quint8 index) const;
    // A required text: "" when the index is missing or holds no text (never written so by us).
    QString text(quint8 index) const;
    // A required integer: fallback when missing or not a number.
    qint64 integer(quint8 index, qint64 fallback = 0) const;

private:
    QVarLengthArray<std::pair<quint8, BoxValue>, 12> m_fields;
};
