// Which folder may include which: the layers of the client (each uses only those below it), and
// inside the widgets layer the sections, which share pieces only through ui/widgets and ui/shell.
// A wrong include compiles fine, so this reads the include lines of every source.

#include <QDirIterator>
#include <QRegularExpression>
#include <QTest>

#include "layout/ClientSources.h"

namespace {

using namespace ClientSources;

struct Include
{
    QString file; // relative to app/src
    int line = 0;
    QString target; // as written, e.g. "ui/fees/AddFeeRecord.h"
};

QList<Include> projectIncludes()
{
    static const QRegularExpression includeLine(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""));
    QList<Include> found;
    for (const Source& source : sources()) {
        const QStringList lines = source.text.split(u'\n');
        for (int number = 1; number <= lines.size(); ++number) {
            const QRegularExpressionMatch match = includeLine.match(lines.at(number - 1));
            if (match.hasMatch())
                found.append({source.path, number, match.captured(1)});
        }
    }
    return found;
}

// "ui/fees/AddFeeRecord.cpp" -> "ui/fees"; "core/Commons.h" -> "core".
QString folderOf(const QString& path)
{
    const QStringList parts = path.split(u'/');
    if (parts.size() >= 3 && parts.first() == QLatin1String("ui"))
        return parts.mid(0, 2).join(u'/');
    return parts.size() >= 2 ? parts.first() : QString();
}

} // namespace

class tst_IncludeRules : public QObject
{
    Q_OBJECT
private slots:
    void sourcesAreFound()
    {
        // Guards the rules below against passing on an empty tree (a moved source folder).
        QVERIFY2(projectIncludes().size() > 100, qPrintable(sourceDir()));
    }

    void foldersIncludeOnlyWhatTheyMay_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("allowed");
        const QStringList base{"records", "store", "service", "core"};
        QTest::newRow("records") << "records" << QStringList{"records"};
        QTest::newRow("store") << "store" << QStringList{"records", "store"};
        QTest::newRow("service") << "service" << QStringList{"records", "store", "service"};
        QTest::newRow("core") << "core" << base;
        QTest::newRow("controllers") << "controllers" << base + QStringList{"controllers"};
        QTest::newRow("print") << "print" << base + QStringList{"print"};
        QTest::newRow("ui/shell") << "ui/shell" << base + QStringList{"controllers", "print", "ui/shell"};
        QTest::newRow("ui/widgets") << "ui/widgets"
                                    << base + QStringList{"controllers", "print", "ui/shell", "ui/widgets"};
        for (const char* section : {"admin", "attendance", "expenses", "fees", "inventory", "main", "members", "sales",
                                    "signin", "startup"}) {
            const QString folder = QStringLiteral("ui/") + QLatin1String(section);
            QTest::newRow(qPrintable(folder))
                << folder << base + QStringList{"controllers", "print", "ui/shell", "ui/widgets", folder};
        }
    }

    void foldersIncludeOnlyWhatTheyMay()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, allowed);
        QStringList wrong;
        for (const Include& include : projectIncludes()) {
            if (folderOf(include.file) != folder)
                continue;
            const QString target = folderOf(include.target);
            if (!target.isEmpty() && !allowed.contains(target))
                wrong << QStringLiteral("%1:%2 includes %3").arg(include.file).arg(include.line).arg(include.target);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    void everyUiFolderIsKnown()
    {
        // A new section folder must be given its row above, or it would escape the rules.
        const QStringList known{"ui/admin",     "ui/attendance", "ui/expenses", "ui/fees",
                                "ui/inventory", "ui/main",       "ui/members",  "ui/sales",
                                "ui/signin",    "ui/startup",    "ui/shell",    "ui/widgets"};
        QDirIterator folders(sourceDir() + QStringLiteral("/ui"), QDir::Dirs | QDir::NoDotAndDotDot);
        while (folders.hasNext()) {
            const QString folder = QStringLiteral("ui/") + QFileInfo(folders.next()).fileName();
            QVERIFY2(known.contains(folder), qPrintable(folder));
        }
    }
};

QTEST_GUILESS_MAIN(tst_IncludeRules)
#include "tst_include_rules.moc"
