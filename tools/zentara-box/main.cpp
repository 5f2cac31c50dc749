// zentara-box: what is in a user's boxes, and are they whole?
//
//   zentara-box dump DIR    open the five boxes as the program does at start-up (same repairs) and
//                           print one JSON object per record: {"box":…,"key":…,"record":{…}}
//   zentara-box check DIR   read the box files without changing anything and report, per box,
//                           the good frames and where a damaged tail starts
//
// Exit status: 0 all well, 1 something was damaged (check) or repaired (dump), 2 a box cannot be
// read or the command line is wrong. Diagnostic lines go to standard error, so that the standard
// output of dump is JSON lines only.

#include "store/AdapterRegistry.h"
#include "store/Box.h"
#include "store/BoxError.h"
#include "store/DiagnosticLog.h"
#include "store/FrameScanner.h"
#include "store/LocalStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cstdio>

namespace {

// check returns the highest status over all boxes, so one unreadable box gives 2 even when others
// are only damaged.
constexpr int kAllWell = 0;
constexpr int kDamaged = 1;
constexpr int kUnreadable = 2;

const char* const kUsage
    = "Usage: zentara-box dump DIR\n"
      "       zentara-box check DIR\n"
      "\n"
      "  dump   Opens the boxes in DIR as Zentara does at start-up, with the same repairs\n"
      "         (a damaged tail is cut off, a left-over compacted file is moved into place\n"
      "         when it is the only whole copy, a half-built one is deleted),\n"
      "         and prints one JSON object per record and line:\n"
      "         {\"box\":NAME,\"key\":KEY,\"record\":{...}}. Diagnostic lines go to standard error.\n"
      "         Fails while Zentara itself has the boxes open.\n"
      "  check  Reads the box files in DIR without changing or locking anything and reports,\n"
      "         per box, the number of good frames and where a damaged tail starts.\n"
      "\n"
      "Exit status: 0 all well, 1 something damaged (check) or repaired (dump),\n"
      "             2 a box cannot be read or the command line is wrong.\n";

void out(const QString& line)
{
    // The line is written as UTF-8 with a newline straight to stdout; dump and check flush it
    // before returning.
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void err(const QString& line)
{
    // Diagnostics go to standard error through DiagnosticLog, which keeps dump's standard output
    // to JSON lines only.
    DiagnosticLog::toStandardError(line);
}

int dump(const QString& dir)
{
    if (!QFileInfo(dir).isDir()) {
        err(QStringLiteral("zentara-box: no folder %1").arg(dir));
        return kUnreadable;
    }
    // The sink is set before opening, so messages about repairs made during the open reach
    // standard error.
    DiagnosticLog::setSink(&DiagnosticLog::toStandardError);
    // Opening applies the same repairs as the program's start-up; a non-empty result is the error,
    // for example while the program itself holds the boxes.
    const QString error = LocalStore::open(dir);
    if (!error.isEmpty()) {
        err(QStringLiteral("zentara-box: %1").arg(error));
        return kUnreadable;
    }
    int status = kAllWell;
    for (const QString& name : LocalStore::boxNames()) {
        const Box* box = LocalStore::box(name);
        const Box::OpenReport& report = box->openReport();
        // Any repair made while opening sets the status to 1, yet every record is still printed.
        if (report.recovered || report.restoredCompacted || report.droppedCompaction)
            status = kDamaged;
        for (const BoxKey& key : box->keys()) {
            const std::optional<BoxValue> value = box->get(key);
            const QJsonObject line{
                {QStringLiteral("box"), name},
                {QStringLiteral("key"), key.toJson()},
                {QStringLiteral("record"), value ? value->toJson(LocalStore::registry()) : QJsonValue()},
            };
            // Compact JSON keeps each record on a single line.
            out(QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact)));
        }
    }
    std::fflush(stdout);
    LocalStore::close();
    return status;
}

// Reports one box; returns its exit status.
int checkBox(const QString& dir, const QString& name, const AdapterRegistry& registry)
{
    // The box name is joined to the folder with '/', which is why main strips trailing slashes
    // from the folder.
    const QString cask = dir + QLatin1Char('/') + name + QStringLiteral(".cask");
    const QString caskc = dir + QLatin1Char('/') + name + QStringLiteral(".caskc");
    int status = kAllWell;
    QString path = cask;
    QString note;
    if (QFile::exists(cask)) {
        if (QFile::exists(caskc)) {
            status = kDamaged;
            // Both files present counts as damage: an empty .cask with a non-empty .caskc means
            // the .caskc is scanned, since it would be moved into place; otherwise the leftover
            // would be deleted and .cask is scanned.
            if (QFileInfo(cask).size() == 0 && QFileInfo(caskc).size() > 0) {
                path = caskc;
                note = QStringLiteral("; %1.cask is empty and %1.caskc holds the box: it would be moved into place")
                           .arg(name);
            } else {
                note
                    = QStringLiteral("; %1.caskc is left from an unfinished compaction and would be deleted").arg(name);
            }
        }
    } else if (QFile::exists(caskc)) {
        path = caskc;
        note = QStringLiteral("; only %1.caskc exists and would be moved into place").arg(name);
        status = kDamaged;
    } else {
        // A missing box is not damage: it is reported on standard output with status 0.
        out(QStringLiteral("%1: missing (opening creates it empty)").arg(name));
        return kAllWell;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err(QStringLiteral("zentara-box: %1: cannot read %2: %3").arg(name, path, file.errorString()));
        return kUnreadable;
    }
    const QByteArray bytes = file.readAll();
    // The read itself can fail after a successful open, so the error is checked again here.
    if (file.error() != QFileDevice::NoError) {
        err(QStringLiteral("zentara-box: %1: cannot read %2: %3").arg(name, path, file.errorString()));
        return kUnreadable;
    }

    // keys holds the live keys: an empty value removes a key and any other value adds it. The "t"
    // and "i" prefixes keep a text key "1" apart from the number 1.
    QSet<QString> keys;
    qint64 next = 0; // offset of the frame being read
    FrameScanner::Result scan;
    try {
        scan = FrameScanner::scan(QByteArrayView(bytes), registry,
                                  [&](BoxKeyView key, QByteArrayView value, qint64 offset, quint32 length) {
                                      const QString text = key.isText ? QStringLiteral("t") + key.toKey().toText()
                                                                      : QStringLiteral("i%1").arg(key.number);
                                      if (value.isEmpty())
                                          keys.remove(text);
                                      else
                                          keys.insert(text);
                                      // next moves past each good frame, so when the scanner
                                      // throws it is the offset of the frame that failed.
                                      next = offset + length;
                                  });
    } catch (const BoxError& e) {
        err(QStringLiteral("zentara-box: %1: the frame at offset %2 of %3 cannot be read: %4")
                .arg(name)
                .arg(next)
                .arg(QFileInfo(path).fileName(), e.message()));
        return kUnreadable;
    }

    // frames counts every record written, overwrites and deletions included, while keys counts
    // only those still live.
    QString line = QStringLiteral("%1: %2 good frames, %3 keys, %4 bytes")
                       .arg(name)
                       .arg(scan.frames)
                       .arg(keys.size())
                       .arg(bytes.size());
    if (scan.damaged) {
        // The bytes cut are the file size less goodLength; a 1000-byte file with goodLength 940
        // reports offset 940 and 60 bytes.
        line += QStringLiteral("; damaged tail from offset %1 (%2 bytes would be cut)")
                    .arg(scan.goodLength)
                    .arg(bytes.size() - scan.goodLength);
        status = kDamaged;
    }
    out(line + note);
    return status;
}

int check(const QString& dir)
{
    if (!QFileInfo(dir).isDir()) {
        err(QStringLiteral("zentara-box: no folder %1").arg(dir));
        return kUnreadable;
    }
    AdapterRegistry registry;
    // The registry gets the record adapters so frames can be decoded without opening the store,
    // and so without taking its lock.
    LocalStore::registerRecordAdapters(registry);
    int status = kAllWell;
    for (const QString& name : LocalStore::boxNames())
        status = std::max(status, checkBox(dir, name, registry));
    std::fflush(stdout);
    return status;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The first argument, the program name, is dropped.
    const QStringList args = app.arguments().mid(1);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(kUsage, stdout);
        return kAllWell;
    }
    // Exactly two arguments are accepted, the command and the folder.
    if (args.size() != 2) {
        std::fputs(kUsage, stderr);
        return kUnreadable;
    }
    QString dir = QDir::fromNativeSeparators(args.at(1));
    // Trailing slashes are removed, but a lone "/" is kept because the loop stops at one
    // character.
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    if (args.at(0) == QLatin1String("dump"))
        return dump(dir);
    if (args.at(0) == QLatin1String("check"))
        return check(dir);
    std::fputs(kUsage, stderr);
    return kUnreadable;
}
