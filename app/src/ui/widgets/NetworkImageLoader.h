#pragma once

#include <QCache>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// Loads pictures from the service (member photos) once for the whole program: a memory cache of
// small copies for lists and dialogs, a disk cache (QNetworkDiskCache) under the program's cache
// folder for everything fetched, and one request per picture however many views ask for it.
// A picture that cannot be fetched or decoded is remembered as failed, so views show their
// placeholder at once instead of asking again on every repaint.
class NetworkImageLoader : public QObject
{
    Q_OBJECT
public:
    // The longest side of the copies kept in memory.
    static constexpr int kThumbnailSide = 256;

    static NetworkImageLoader& instance();

    // The memory copy of `url` if it is there; never sends a request.
    std::optional<QPixmap> cached(const QString& url) const;
    bool hasFailed(const QString& url) const { return m_failed.contains(url); }

    // Calls `done` with the small copy (null pixmap on failure) while `context` lives; at once when
    // cached or known to fail.
    void load(const QString& url, QObject* context, std::function<void(const QPixmap&)> done);
    // Starts fetching `url` unless it is cached, failed or under way; `imageReady` tells the end.
    void prefetch(const QString& url);
    // The picture at full size (for the photo viewer), through the disk cache.
    void loadFull(const QString& url, QObject* context, std::function<void(const QPixmap&)> done);

    // Forgets what is in memory and which pictures failed (the disk cache stays).
    void clearMemory();
    // Where the disk cache lives; set before the first request (tests use a temporary folder).
    static void setCacheDirectory(const QString& path);

signals:
    // A fetch ended: `ok` false when it failed (views then draw their placeholder).
    void imageReady(const QString& url, bool ok);

private:
    explicit NetworkImageLoader(QObject* parent = nullptr);
    QNetworkAccessManager& network();
    void fetch(const QString& url, bool full, std::function<void(const QImage&)> done);

    struct Waiter
    {
        QPointer<QObject> context;
        std::function<void(const QPixmap&)> done;
        bool hasContext;
    };

    QNetworkAccessManager* m_network = nullptr;
    QCache<QString, QPixmap> m_memory;
    QSet<QString> m_failed;
    QHash<QString, QList<Waiter>> m_waiting;
};
