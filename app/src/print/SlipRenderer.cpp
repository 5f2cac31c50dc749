/*
 * Opens a slip's PDF bytes with Poppler and draws them. Each public call reopens the document from
 * the bytes through openDocument and keeps no state between calls. pageSize and render look only
 * at the first page, while paint walks every page onto a printer or preview device.
 */
#include "print/SlipRenderer.h"

#include <QPainter>
#include <QPrinter>

#include <poppler-qt6.h>

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<Poppler::Document> openDocument(const QByteArray& pdf)
{
    if (pdf.isEmpty())
        return {};
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
    // A locked (password-protected) document or one without pages counts as unreadable, so callers
    // get an empty size, a null image or false.
    if (!doc || doc->isLocked() || doc->numPages() < 1)
        return {};
    doc->setRenderHint(Poppler::Document::Antialiasing);
    doc->setRenderHint(Poppler::Document::TextAntialiasing);
    return doc;
}

} // namespace

QSizeF SlipRenderer::pageSize(const QByteArray& pdf)
{
    const auto doc = openDocument(pdf);
    if (!doc)
        return {};
    const auto page = doc->page(0);
    return page ? page->pageSizeF() : QSizeF();
}

QImage SlipRenderer::render(const QByteArray& pdf, double dpi)
{
    const auto doc = openDocument(pdf);
    if (!doc || dpi <= 0)
        return {};
    const auto page = doc->page(0);
    return page ? page->renderToImage(dpi, dpi) : QImage();
}

bool SlipRenderer::paint(const QByteArray& pdf, QPrinter* printer)
{
    const auto doc = openDocument(pdf);
    if (!doc || !printer)
        return false;

    QPainter painter(printer);
    if (!painter.isActive())
        return false;

    const double resolution = printer->resolution();
    const QRectF paper = printer->pageRect(QPrinter::DevicePixel);
    bool drawn = false;
    for (int i = 0; i < doc->numPages(); ++i) {
        const auto page = doc->page(i);
        if (!page)
            continue;
        // A new sheet is started only between pages, so the first page goes on the sheet the
        // painter opened.
        if (i > 0)
            printer->newPage();
        const QSizeF points = page->pageSizeF();
        const double widthPx = points.width() * resolution / 72.0;
        const double heightPx = points.height() * resolution / 72.0;
        double scale = 1.0;
        // The page is shrunk only to fit. For example, at 600 dpi a 74 mm page (about 209.8 pt)
        // needs about 1748 px; on paper 1700 px wide the scale is about 0.97, so it renders at
        // about 583 dpi. Zero sizes leave the scale at 1.
        if (widthPx > 0 && heightPx > 0 && paper.width() > 0 && paper.height() > 0)
            scale = std::min({1.0, paper.width() / widthPx, paper.height() / heightPx});
        // One image pixel per device pixel: the printer gets its own resolution.
        const double dpi = resolution * scale;
        const QImage image = page->renderToImage(dpi, dpi);
        // A page that fails to render is skipped; if every page fails, paint returns false.
        if (image.isNull())
            continue;
        painter.drawImage(QPointF(0, 0), image);
        drawn = true;
    }
    return drawn;
}
