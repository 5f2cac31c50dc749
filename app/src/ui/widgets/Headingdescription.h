#pragma once

#include "ui/widgets/HeadingText.h"

// A plain description text in weight 400, always start-aligned. The third argument is kept for
// callers that pass it; it changes nothing.
class Headingdescription : public HeadingText
{
    Q_OBJECT
public:
    Headingdescription(const QString& text, qreal fontSize, bool /*unused*/, quint32 argb, QWidget* parent = nullptr)
        : HeadingText(text, false, fontSize, argb, 400, parent)
    {
        setWordWrap(true);
    }
};
