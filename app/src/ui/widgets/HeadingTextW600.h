/*
 * Fixes HeadingText's weight at 600; every other argument passes straight through.
 */
#pragma once

#include "ui/widgets/HeadingText.h"

// A heading in weight 600.
class HeadingTextW600 : public HeadingText
{
    Q_OBJECT
public:
    HeadingTextW600(const QString& text, bool centred, qreal fontSize, quint32 argb, QWidget* parent = nullptr)
        : HeadingText(text, centred, fontSize, argb, 600, parent)
    {}
};
