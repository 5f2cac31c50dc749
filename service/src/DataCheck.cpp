/*
 * Runs a read-only health check of a data folder and reports each result, in the order it was
 * made, as an ok or a problem finding. run checks the folder, secret.key and photos/ (with their
 * Unix modes where the platform has them). It then checks either the SQLite file, its -wal and
 * -shm companions and SQLite's integrity check, or a PostgreSQL connection. checkContents finally
 * looks at the schema version, missing photos and whether secret.key opens a stored password. An
 * exception from the database steps becomes one last problem finding instead of escaping run.
 */
#include "DataCheck.h"

#include "Database.h"
#include "DatabaseContents.h"
#include "Schema.h"
#include "ScopedConnection.h"
#include "SecretBox.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>
#include <memory>
#include <stdexcept>

namespace {

// Collects findings in the order they are reported; the bool in each entry is true for a problem.
class Findings
{
public:
    void ok(const QString& text) { m_list.append({false, text}); }
    void problem(const QString& text) { m_list.append({true, text}); }
    QList<DataCheck::Finding> list() const { return m_list; }

private:
    QList<DataCheck::Finding> m_list;
};

// The mode as chmod writes it (0600); permission bits only.
int unixMode(QFileDevice::Permissions p)
{
    // Builds the octal mode from Qt's owner, group and other flags, e.g. ReadOwner and WriteOwner
    // give 0400 | 0200 = 0600.
    int mode = 0;
    mode |= (p & QFileDevice::ReadOwner) ? 0400 : 0;
    mode |= (p & QFileDevice::WriteOwner) ? 0200 : 0;
    mode |= (p & QFileDevice::ExeOwner) ? 0100 : 0;
    mode |= (p & QFileDevice::ReadGroup) ? 040 : 0;
    mode |= (p & QFileDevice::WriteGroup) ? 020 : 0;
    mode |= (p & QFileDevice::ExeGroup) ? 010 : 0;
    mode |= (p & QFileDevice::ReadOther) ? 04 : 0;
    mode |= (p & QFileDevice::WriteOther) ? 02 : 0;
    mode |= (p & QFileDevice::ExeOther) ? 01 : 0;
    return mode;
}

QString octal(int mode)
{
    // Three octal digits, zero padded, after a leading 0: 0600 gives "0600", 0 gives "0000".
    return QStringLiteral("0%1").arg(mode, 3, 8, QLatin1Char('0'));
}

// True when the mode is right; a finding otherwise.
bool checkMode(Findings& findings, const QString& path, int wanted)
{
    const int mode = unixMode(QFileInfo(path).permissions());
    if (mode == wanted)
        return true;
    // The chmod hint drops the leading zero, e.g. "... it must be 0600 (chmod 600 PATH)"; %1 is
    // the path in both places.
    findings.problem(QStringLiteral("%1 has mode %2; it must be %3 (chmod %4 %1)")
                         .arg(path, octal(mode), octal(wanted), QString::number(wanted, 8)));
    return false;
}

void checkPhotoModes(Findings& findings, const QDir& photos)
{
    QStringList loose;
    int count = 0;
    // Hidden and system files count too; subfolders are not listed, since only Files is asked for.
    for (const QFileInfo& info : photos.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        ++count;
        if (unixMode(info.permissions()) != 0600)
            loose.append(QStringLiteral("%1 (%2)").arg(info.fileName(), octal(unixMode(info.permissions()))));
    }
    if (loose.isEmpty()) {
        findings.ok(QStringLiteral("%1 photos, each of mode 0600").arg(count));
        return;
    }
    // At most ten are named: with 12 loose photos the text gives the count 12, ten names and ",
    // ...".
    const QStringList shown = loose.mid(0, 10);
    findings.problem(QStringLiteral("%1 photos in %2 are not of mode 0600 (chmod 600 them): %3%4")
                         .arg(loose.size())
                         .arg(photos.path(), shown.join(QLatin1String(", ")),
                              loose.size() > shown.size() ? QStringLiteral(", ...") : QString()));
}

void checkContents(Findings& findings, const QSqlDatabase& db, const QDir& photos, const QString& keyFile,
                   bool keyUsable)
{
    // A version above this build's is a problem; an equal or older one is reported as ok.
    const int version = DatabaseContents::schemaVersion(db);
    if (version > Schema::currentVersion)
        findings.problem(QStringLiteral("the database has schema version %1, newer than this zentara-service (%2)")
                             .arg(version)
                             .arg(Schema::currentVersion));
    else
        findings.ok(QStringLiteral("schema version %1").arg(version));

    // Rows per missing photo: one line per photo, naming the first row.
    QHash<QString, QStringList> missing;
    QStringList order;
    const auto references = DatabaseContents::photoReferences(db);
    for (const auto& reference : references) {
        // The file name is the url after its first seven characters, looked up in photos/.
        if (QFileInfo(photos.filePath(reference.imageUrl.mid(7))).isFile())
            continue;
        // order keeps the first-seen order of urls, since iterating a QHash gives no fixed order.
        if (!missing.contains(reference.imageUrl))
            order.append(reference.imageUrl);
        missing[reference.imageUrl].append(QStringLiteral("%1 of gym %2").arg(reference.holder, reference.gymId));
    }
    for (const QString& url : std::as_const(order)) {
        const QStringList& rows = missing.value(url);
        // With three rows naming one url the text reads "named by ROW of gym G and 2 more rows".
        findings.problem(
            QStringLiteral("%1 is missing (named by %2%3)")
                .arg(url, rows.first(),
                     rows.size() > 1 ? QStringLiteral(" and %1 more rows").arg(rows.size() - 1) : QString()));
    }
    if (order.isEmpty())
        findings.ok(QStringLiteral("every photo the rows name is there (%1 rows)").arg(references.size()));

    // The password test is skipped when the key is missing or has the wrong mode, or when no
    // sealed value is stored.
    const QString sealed = DatabaseContents::sealedSample(db);
    if (!keyUsable || sealed.isEmpty())
        return;
    const SecretBox secrets(keyFile);
    if (secrets.open(sealed))
        findings.ok(QStringLiteral("secret.key opens the stored passwords"));
    else
        findings.problem(QStringLiteral("secret.key does not open the stored passwords: it is not the key this "
                                        "database was written with"));
}

} // namespace

QList<DataCheck::Finding> DataCheck::run(const QString& dataDir, const QString& databaseUrl)
{
    Findings findings;
    const QDir data(dataDir);
    // Without the folder no other check means anything, so only this finding is returned.
    if (!QFileInfo(dataDir).isDir()) {
        findings.problem(QStringLiteral("there is no data folder %1").arg(dataDir));
        return findings.list();
    }
#ifdef Q_OS_UNIX
    // Off Unix no mode is checked, and a present secret.key counts as usable without one.
    const bool modesChecked = true;
#else
    const bool modesChecked = false;
#endif
    // Modes first: nothing below changes them, but they are read before any file is opened.
    if (modesChecked && checkMode(findings, dataDir, 0700))
        findings.ok(QStringLiteral("%1 has mode 0700").arg(dataDir));

    const QString keyFile = data.filePath(QStringLiteral("secret.key"));
    bool keyUsable = false;
    // keyUsable stays false when the key is missing or its mode is wrong; checkContents then skips
    // the password test.
    if (!QFileInfo(keyFile).isFile()) {
        findings.problem(QStringLiteral("%1 is missing: the stored passwords cannot be opened").arg(keyFile));
    } else if (!modesChecked || checkMode(findings, keyFile, 0600)) {
        // (SecretBox would tighten a looser mode; the check changes nothing.)
        keyUsable = true;
        findings.ok(QStringLiteral("%1 is there, mode 0600").arg(keyFile));
    }

    const QDir photos(data.filePath(QStringLiteral("photos")));
    // A missing photos folder does not stop the run; checkContents then reports each referenced
    // photo as missing.
    if (!QFileInfo(photos.path()).isDir()) {
        findings.problem(QStringLiteral("%1 is missing").arg(photos.path()));
    } else if (modesChecked) {
        if (checkMode(findings, photos.path(), 0700))
            findings.ok(QStringLiteral("%1 has mode 0700").arg(photos.path()));
        checkPhotoModes(findings, photos);
    }

    // An empty result means the url names PostgreSQL; an empty url gives the folder's
    // zentara.sqlite.
    const QString sqliteFile = Database::sqliteFileOf(databaseUrl, dataDir);
    try {
        if (!sqliteFile.isEmpty()) {
            if (!QFileInfo(sqliteFile).isFile()) {
                findings.problem(QStringLiteral("there is no database file %1").arg(sqliteFile));
                // Returns with the folder findings only; there is nothing to open.
                return findings.list();
            }
            bool modesOk = true;
            for (const char* suffix : {"", "-wal", "-shm"}) {
                const QString file = sqliteFile + QLatin1String(suffix);
                if (modesChecked && QFileInfo::exists(file))
                    modesOk = checkMode(findings, file, 0600) && modesOk;
            }
            if (modesChecked && modesOk)
                findings.ok(QStringLiteral("%1 has mode 0600").arg(sqliteFile));
            const ScopedConnection connection(sqliteFile, true);
            QSqlQuery integrity(connection.db());
            integrity.setForwardOnly(true);
            QStringList faults;
            // A failed exec leaves next() false, so faults holds just this text.
            if (!integrity.exec(QStringLiteral("PRAGMA integrity_check")))
                faults.append(QStringLiteral("the check could not run"));
            while (integrity.next())
                faults.append(integrity.value(0).toString());
            integrity.finish();
            // A healthy file answers with exactly one row, "ok"; anything else is shown, up to ten
            // rows joined by "; ".
            if (faults == QStringList{QStringLiteral("ok")})
                findings.ok(QStringLiteral("%1 passes SQLite's integrity check").arg(sqliteFile));
            else
                findings.problem(QStringLiteral("%1 fails SQLite's integrity check: %2")
                                     .arg(sqliteFile, faults.mid(0, 10).join(QLatin1String("; "))));
            checkContents(findings, connection.db(), photos, keyFile, keyUsable);
        } else {
            const Database database(databaseUrl, dataDir);
            const ScopedConnection connection(database.server());
            findings.ok(QStringLiteral("%1 answers (PostgreSQL checks its own pages)").arg(database.describe()));
            checkContents(findings, connection.db(), photos, keyFile, keyUsable);
        }
    } catch (const std::exception& e) {
        // Any exception from the database steps ends them as one problem; the findings gathered
        // before it are kept.
        findings.problem(QString::fromStdString(e.what()));
    }
    return findings.list();
}
