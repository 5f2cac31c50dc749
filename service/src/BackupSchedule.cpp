/*
 * Runs periodic backups on a thread of its own. start() launches run(), which first waits out
 * whatever remains of the interval since the newest archive in the folder. It then writes one
 * archive per interval and deletes the oldest ones beyond the kept count. The destructor sets the
 * stop flag under the mutex, wakes the thread and joins it; the same flag is passed into
 * DataBackup::write.
 */
#include "BackupSchedule.h"

#include "DataBackup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>

namespace {

// Each archive name is this prefix, the UTC time in kTimeFormat, then the suffix; backupsIn and
// firstWait read the time back from the name text.
const QString kPrefix = QStringLiteral("zentara-backup-");
const QString kSuffix = QStringLiteral(".tar.gz");
const QString kTimeFormat = QStringLiteral("yyyyMMdd-HHmmss");

} // namespace

BackupSchedule::BackupSchedule(Database& db, QString dataDir, QString folder, std::chrono::milliseconds interval,
                               int keep)
    : m_db(db)
    , m_dataDir(std::move(dataDir))
    , m_folder(std::move(folder))
    , m_interval(interval)
    , m_keep(keep)
{}

BackupSchedule::~BackupSchedule()
{
    {
        // Setting the flag under the mutex keeps it from landing between the waiting thread's
        // predicate check and its sleep, so the wakeup is not lost.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void BackupSchedule::start()
{
    m_thread = std::thread([this] { run(); });
}

QStringList BackupSchedule::backupsIn(const QString& folder)
{
    // The glob filter alone would admit other names that start and end the same way; this pattern
    // keeps only the exact digit layout, so the time slice in firstWait has the form kTimeFormat
    // expects.
    static const QRegularExpression name(QStringLiteral(R"(^zentara-backup-\d{8}-\d{6}\.tar\.gz$)"));
    QStringList out;
    // The time in the name sorts as text.
    for (const QString& file : QDir(folder).entryList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files, QDir::Name))
        if (name.match(file).hasMatch())
            out.append(file);
    return out;
}

std::chrono::milliseconds BackupSchedule::firstWait() const
{
    const QStringList existing = backupsIn(m_folder);
    if (existing.isEmpty())
        return std::chrono::milliseconds(0);
    // The list is sorted by name, so its last entry is the newest; the 15 characters after the
    // prefix are read as a UTC time, matching what backUpOnce writes.
    QDateTime newest = QDateTime::fromString(existing.last().mid(kPrefix.size(), kTimeFormat.size()), kTimeFormat);
    newest.setTimeZone(QTimeZone::utc());
    // With a 24-hour interval, an archive 20 hours old leaves 4 hours to wait. One 30 hours old
    // gives a negative wait, which is clamped to 0, so a backup runs at once. A newest time in the
    // future is capped at one interval.
    const qint64 left = QDateTime::currentDateTimeUtc().msecsTo(newest.addMSecs(m_interval.count()));
    return std::chrono::milliseconds(std::clamp<qint64>(left, 0, m_interval.count()));
}

void BackupSchedule::run()
{
    std::chrono::milliseconds wait = firstWait();
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            // The wait returns true only once m_stop is set; a timeout returns false and falls
            // through to a backup.
            if (m_wake.wait_for(lock, wait, [this] { return m_stop.load(); }))
                return;
        }
        backUpOnce();
        wait = m_interval;
    }
}

void BackupSchedule::backUpOnce()
{
    // Names have one-second resolution, so a second run within the same second finds the file
    // already there; that file is kept and this run is skipped.
    const QString name = kPrefix + QDateTime::currentDateTimeUtc().toString(kTimeFormat) + kSuffix;
    const QString file = QDir(m_folder).filePath(name);
    if (QFileInfo::exists(file)) {
        std::fprintf(stderr, "zentara-service: backup skipped: %s exists already\n", qPrintable(file));
        return;
    }
    try {
        const DataBackup::Result done = DataBackup::write(m_db, m_dataDir, file, &m_stop);
        std::printf("Backup written: %s (%lld bytes, %.1f s)\n", qPrintable(done.file),
                    static_cast<long long>(done.bytes), double(done.milliseconds) / 1000.0);
        if (!done.manifest.missingPhotos.isEmpty())
            std::printf("Backup %s: %lld photos named by rows were not in the data folder\n", qPrintable(done.file),
                        static_cast<long long>(done.manifest.missingPhotos.size()));
        std::fflush(stdout);
    } catch (const std::exception& e) {
        // Once stopping, a failure is not reported, since write was handed the stop flag.
        if (!m_stop)
            std::fprintf(stderr, "zentara-service: backup failed: %s\n", e.what());
        return;
    }
    // Pruning runs only after a successful write, so a failing backup never deletes older
    // archives.
    QStringList all = backupsIn(m_folder);
    while (all.size() > m_keep) {
        // The names sort oldest first, so takeFirst picks the oldest. A failed remove is not
        // retried, but the name has already left the list, so the loop still ends.
        const QString old = QDir(m_folder).filePath(all.takeFirst());
        if (QFile::remove(old)) {
            std::printf("Backup removed: %s (keeping the newest %d)\n", qPrintable(old), m_keep);
            std::fflush(stdout);
        }
    }
}
