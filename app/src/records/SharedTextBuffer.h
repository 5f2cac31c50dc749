#pragma once

#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <string_view>

// Many short texts written one after another into one UTF-16 buffer, each handed out as a
// QString that shares the buffer (one reference count, no allocation of its own). A list of
// thousands of records then costs one allocation for all its texts instead of one per field.
// The buffer lives as long as any text taken from it; a text that is changed gets its own copy
// as any shared QString does.
class SharedTextBuffer
{
public:
    // Room for texts of `capacity` UTF-16 code units in all, counting one terminator per text.
    // Pages of the buffer that no text reaches are never touched.
    explicit SharedTextBuffer(qsizetype capacity);

    // The UTF-8 `utf8` as a text of the buffer (as QString::fromUtf8 reads it).
    QString fromUtf8(std::string_view utf8);
    // `text` lower-cased as QString::toLower does.
    QString toLower(QStringView text);

private:
    QString share(char16_t* begin, char16_t* end);

    QString m_buffer;
    QStringDecoder m_decoder;
    char16_t* m_next = nullptr;
    char16_t* m_end = nullptr;
};
