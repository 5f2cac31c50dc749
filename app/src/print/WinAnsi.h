#pragma once

#include <QByteArray>
#include <QString>

// The character set of the standard PDF fonts as slips use them (WinAnsiEncoding).
class WinAnsi
{
public:
    // The standard fonts draw this character as it is (tab counts: it becomes a space).
    static bool has(char32_t character);
    // Text in the encoding; characters it lacks become '?'.
    static QByteArray encode(const QString& text);
};
