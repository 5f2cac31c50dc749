#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class Database;

// Backups taken by a serving process on its own: every `interval`, in a thread of their own (the
// requests' workers never wait for one), into `folder` as zentara-backup-YYYYMMDD-HHMMSS.tar.gz
// (UTC), keeping the newest `keep` of them. The first is due one interval after the newest one
// already in the folder, or at once. Each backup logs one line: file, size, duration.
class BackupSchedule
{
public:
    BackupSchedule(Database& db, QString dataDir, QString folder, std::chrono::milliseconds interval, int keep);
    // Stops the thread; a backup under way is abandoned (no file of it stays).
    ~BackupSchedule();
    BackupSchedule(const BackupSchedule&) = delete;
    BackupSchedule& operator=(const BackupSchedule&) = delete;

    void start();
    // The backups of the folder, oldest first (file names only).
    static QStringList backupsIn(const QString& folder);

private:
    void run();
    void backUpOnce();
    // How long until the next backup is due.
    std::chrono::milliseconds firstWait() const;

    Database& m_db;
    QString m_dataDir;
    QString m_folder;
    std::chrono::milliseconds m_interval;
    int m_keep;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
};
