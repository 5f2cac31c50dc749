/*
 * Fixes HeadingText's weight at 700; every other argument passes straight through.
 */
#pragma once

#include "ui/widgets/HeadingText.h"

// A heading in weight 700.
class HeadingTextW700 : public HeadingText
{
    Q_OBJECT
public:
    HeadingTextW700(const QString& text, bool centred, qreal fontSize, quint32 argb, QWidget* parent = nullptr)
        : HeadingText(text, centred, fontSize, argb, 700, parent)
    {}
};
