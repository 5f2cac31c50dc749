/*
 * Serves pictures through one lazily built network manager with a disk cache, and keeps
 * scaled-down copies in a cost-limited memory cache. load answers at once from memory or the
 * failed set; otherwise prefetch opens a waiter list keyed by URL, so callers asking together
 * share one request. When the request ends, the copy is stored or the URL marked failed, each
 * waiter whose context still lives is called, and then imageReady is emitted. loadFull skips
 * memory and waiters and sends a request every time.
 */
#include "ui/widgets/NetworkImageLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>

namespace {

// Function-local, so setCacheDirectory works before the instance exists. It is read only when
// network() first builds the manager.
QString& cacheDirectory()
{
    static QString path;
    return path;
}

QImage decode(QNetworkReply* reply)
{
    QImageReader reader(reply);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

NetworkImageLoader& NetworkImageLoader::instance()
{
    static QPointer<NetworkImageLoader> loader;
    if (!loader)
        loader = new NetworkImageLoader(QCoreApplication::instance());
    return *loader;
}

NetworkImageLoader::NetworkImageLoader(QObject* parent)
    : QObject(parent)
{
    // Costs are in kilobytes: about 48 MB of small copies, enough for several screens of rows.
    m_memory.setMaxCost(48 * 1024);
}

void NetworkImageLoader::setCacheDirectory(const QString& path)
{
    cacheDirectory() = path;
}

QNetworkAccessManager& NetworkImageLoader::network()
{
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        m_network->setCookieJar(nullptr);
        QString dir = cacheDirectory();
        if (dir.isEmpty())
            dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
        auto* disk = new QNetworkDiskCache(m_network);
        disk->setCacheDirectory(dir);
        disk->setMaximumCacheSize(256LL * 1024 * 1024);
        m_network->setCache(disk);
    }
    return *m_network;
}

std::optional<QPixmap> NetworkImageLoader::cached(const QString& url) const
{
    if (const QPixmap* pixmap = m_memory.object(url))
        return *pixmap;
    return std::nullopt;
}

void NetworkImageLoader::clearMemory()
{
    m_memory.clear();
    m_failed.clear();
}

void NetworkImageLoader::fetch(const QString& url, bool full, std::function<void(const QImage&)> done)
{
    QNetworkRequest request{QUrl(url)};
    // Photos change rarely and the service may send no caching headers: prefer what is on disk.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
    // A timeout of 0 turns the transfer timeout off for full pictures; thumbnails give up after 30
    // seconds.
    request.setTransferTimeout(full ? 0 : 30000);
    QNetworkReply* reply = network().get(request);
    connect(reply, &QNetworkReply::finished, this, [reply, done = std::move(done)] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A missing status (0) passes. Any HTTP status other than 200 counts as failure and yields
        // a null image.
        if (reply->error() != QNetworkReply::NoError || (status != 0 && status != 200)) {
            done(QImage());
            return;
        }
        done(decode(reply));
    });
}

void NetworkImageLoader::prefetch(const QString& url)
{
    if (url.isEmpty() || m_memory.contains(url) || m_failed.contains(url) || m_waiting.contains(url))
        return;
    // The empty entry marks the URL as under way, so later calls neither refetch it nor lose their
    // waiters.
    m_waiting.insert(url, {});
    fetch(url, false, [this, url](const QImage& image) {
        QPixmap pixmap;
        if (!image.isNull()) {
            // Only larger pictures shrink: a 1024×768 photo becomes 256×192, while a 200×150 one
            // is kept as it is.
            const QImage small = image.width() > kThumbnailSide || image.height() > kThumbnailSide
                ? image.scaled(kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : image;
            pixmap = QPixmap::fromImage(small);
            // Cost is the copy's size in kilobytes, at least 1: a 256×192 image at 4 bytes a pixel
            // costs 192.
            m_memory.insert(url, new QPixmap(pixmap), qMax<qsizetype>(1, small.sizeInBytes() / 1024));
        } else {
            m_failed.insert(url);
        }
        const QList<Waiter> waiters = m_waiting.take(url);
        for (const Waiter& waiter : waiters)
            if (!waiter.hasContext || waiter.context)
                waiter.done(pixmap);
        emit imageReady(url, !pixmap.isNull());
    });
}

void NetworkImageLoader::load(const QString& url, QObject* context, std::function<void(const QPixmap&)> done)
{
    if (url.isEmpty() || m_failed.contains(url)) {
        done(QPixmap());
        return;
    }
    if (const QPixmap* pixmap = m_memory.object(url)) {
        done(*pixmap);
        return;
    }
    prefetch(url);
    // Appending after prefetch works because the reply finishes later through the event loop. If a
    // fetch was already under way, this waiter joins its list.
    m_waiting[url].append({QPointer<QObject>(context), std::move(done), context != nullptr});
}

void NetworkImageLoader::loadFull(const QString& url, QObject* context, std::function<void(const QPixmap&)> done)
{
    if (url.isEmpty()) {
        done(QPixmap());
        return;
    }
    QPointer<QObject> guard(context);
    // With a null context the guard is null, so done is never called.
    fetch(url, true, [guard, done = std::move(done)](const QImage& image) {
        if (guard)
            done(QPixmap::fromImage(image));
    });
}
