#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>

class QPrinter;

// Draws a slip's PDF bytes with Poppler, so the preview and the printout show the
// very document that was built.
class SlipRenderer
{
public:
    // Size of the first page in points; empty when the bytes are no readable PDF.
    static QSizeF pageSize(const QByteArray& pdf);
    // The first page at the given resolution; a null image when the bytes are no readable PDF.
    static QImage render(const QByteArray& pdf, double dpi);
    // Every page onto the printer (or preview) at the device's own resolution, at the
    // slip's own size from the top left of the paper; scaled down, never up, only
    // when the paper offered is smaller. Returns false if nothing could be drawn.
    static bool paint(const QByteArray& pdf, QPrinter* printer);
};
