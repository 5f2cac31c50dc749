/*
 * Tests text for right-to-left characters and adds direction marks only when needed, so
 * left-to-right text comes back unchanged.
 */
#include "core/BidiText.h"

#include <QList>

namespace {

constexpr char16_t firstStrongIsolate = 0x2068;
constexpr char16_t popDirectionalIsolate = 0x2069;
constexpr char16_t leftToRightMark = 0x200E;

} // namespace

bool BidiText::hasRightToLeft(const QString& text)
{
    // Converting to UCS-4 yields whole code points, so characters outside the basic plane are
    // classified correctly rather than as two surrogate halves.
    for (const char32_t cp : text.toUcs4()) {
        switch (QChar::direction(cp)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI: return true;
        default: break;
        }
    }
    return false;
}

QString BidiText::isolate(const QString& value)
{
    if (!hasRightToLeft(value))
        return value;
    return QChar(firstStrongIsolate) + value + QChar(popDirectionalIsolate);
}

QString BidiText::leftToRight(const QString& text)
{
    if (!text.isRightToLeft())
        return text;
    return QChar(leftToRightMark) + text;
}
