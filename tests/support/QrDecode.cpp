/*
 * Decodes QR codes through ZXing when built with HAVE_ZXING; otherwise decode reports nothing
 * found.
 */
#include "QrDecode.h"

#ifdef HAVE_ZXING
#include <ZXing/ReadBarcode.h>
#endif

bool QrDecode::available()
{
#ifdef HAVE_ZXING
    return true;
#else
    return false;
#endif
}

std::optional<QString> QrDecode::decode(const QImage& image)
{
#ifdef HAVE_ZXING
    if (image.isNull())
        return std::nullopt;
    // The image is converted to 8-bit grey so its bytes match ZXing's luminance view; bytesPerLine
    // is passed as the stride because Qt pads each row.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    // Only QR codes are searched for, and the more thorough search is used.
    hints.setTryHarder(true);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    return QString::fromStdString(result.text());
#else
    Q_UNUSED(image);
    return std::nullopt;
#endif
}
