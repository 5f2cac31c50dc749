/*
 * Fixes HeadingText's weight at 500; every other argument passes straight through.
 */
#pragma once

#include "ui/widgets/HeadingText.h"

// A heading in weight 500.
class HeadingTextW500 : public HeadingText
{
    Q_OBJECT
public:
    HeadingTextW500(const QString& text, bool centred, qreal fontSize, quint32 argb, QWidget* parent = nullptr)
        : HeadingText(text, centred, fontSize, argb, 500, parent)
    {}
};
