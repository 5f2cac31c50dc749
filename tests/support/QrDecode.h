#pragma once

#include <QImage>
#include <QString>

#include <optional>

// Reads a QR code from an image with a real decoder (ZXing), so a test proves what a phone's
// camera would read. Without ZXing, available() is false and decode() gives none.
class QrDecode
{
public:
    static bool available();
    // The text of the QR code found in `image`; none when no code can be read.
    static std::optional<QString> decode(const QImage& image);
};
