#pragma once

#include <QString>

// Names typed in a right-to-left script (Urdu, Arabic ...) inside the desk's left-to-right
// texts. Without care the bidirectional algorithm takes such a name's direction for the
// whole text: "علی رضا (ID 5) has joined the gym." would be laid out right to left, its
// bracket and full stop moved. Texts without right-to-left letters come back unchanged.
class BidiText
{
public:
    // A value put into a sentence the desk composes: wrapped in first-strong isolate
    // marks (FSI ... PDI), so it keeps its own direction and leaves the sentence's alone.
    static QString isolate(const QString& value);

    // A whole text composed elsewhere (a notification, a message from the service): laid
    // out left to right even when it starts with a right-to-left name (a left-to-right
    // mark in front).
    static QString leftToRight(const QString& text);

    static bool hasRightToLeft(const QString& text);
};
