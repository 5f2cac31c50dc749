#pragma once

#include <QString>

#include <vector>

class ShapingFont;

// Splits one line of slip text into runs to draw left to right: the bidirectional
// algorithm (FriBidi) orders them, and each run is set either in the standard fonts or
// in one Noto font that has all of its characters. Spaces and punctuation between
// letters of another script stay with those letters, so a name is shaped as one piece.
class TextRuns
{
public:
    struct Run
    {
        // A shaped run in reading order (the shaper lays it out); a run in the standard
        // fonts in drawing order, already turned round when it reads right to left.
        QString text;
        bool rightToLeft = false;
        const ShapingFont* font = nullptr; // null: the standard fonts
    };

    // True when some character needs a font other than the standard ones and a font
    // here has it; otherwise the line is set in the standard fonts as it always was.
    static bool needsShaping(const QString& line);

    // The runs in drawing order, left to right; the direction of the line follows its
    // first strong letter.
    static std::vector<Run> visualRuns(const QString& line, bool bold);
};
