#include "records/SharedTextBuffer.h"

#include <QStringDecoder>

SharedTextBuffer::SharedTextBuffer(qsizetype capacity)
    : m_buffer(qMax<qsizetype>(capacity, 1), Qt::Uninitialized)
    // Each text decoded on its own, as QString::fromUtf8 does (which also drops a leading U+FEFF).
    , m_decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless)
{
    m_next = reinterpret_cast<char16_t*>(m_buffer.data());
    m_end = m_next + m_buffer.size();
}

QString SharedTextBuffer::share(char16_t* begin, char16_t* end)
{
    *end = u'\0'; // every QString's text ends in a terminator
    m_next = end + 1;
    QString::DataPointer& whole = m_buffer.data_ptr();
    whole.d_ptr()->ref();
    return QString(QString::DataPointer(whole.d_ptr(), begin, end - begin));
}

QString SharedTextBuffer::fromUtf8(std::string_view utf8)
{
    const qsizetype size = qsizetype(utf8.size());
    // A UTF-8 text has at least as many bytes as UTF-16 code units.
    if (size == 0 || m_end - m_next < size + 1)
        return QString::fromUtf8(utf8.data(), size);
    char16_t* const begin = m_next;
    char16_t* out = begin;
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    unsigned char high = 0;
    for (qsizetype i = 0; i < size; ++i)
        high |= in[i];
    if (high < 0x80) {
        for (qsizetype i = 0; i < size; ++i)
            out[i] = in[i];
        out += size;
    } else {
        out = reinterpret_cast<char16_t*>(
            m_decoder.appendToBuffer(reinterpret_cast<QChar*>(out), QByteArrayView(utf8.data(), size)));
    }
    return share(begin, out);
}

QString SharedTextBuffer::toLower(QStringView text)
{
    const qsizetype size = text.size();
    if (size == 0 || m_end - m_next < size + 1)
        return text.toString().toLower();
    char16_t* const begin = m_next;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text.utf16()[i];
        if (c >= 0x80) // beyond ASCII the casing rules (and a change of length) are Qt's
            return text.toString().toLower();
        begin[i] = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    }
    return share(begin, begin + size);
}
