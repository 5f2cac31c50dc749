/*
 * Checks CsvWriter's three steps: field escapes one cell, document joins the heading line and the
 * rows into UTF-8 bytes that begin with a byte order mark and end each line in CR LF, and save
 * writes those bytes to a path. save returns an empty string on success and a reason on failure.
 * The field rows cover quoting, doubled quotes, the apostrophe guard that keeps a spreadsheet from
 * running a cell as a formula, and the numbers that must stay unguarded. Saved files are read back
 * to show that non-Latin names survive, and each failed save must leave no file behind.
 */
#include "core/CsvWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString urduName = QStringLiteral("\u0639\u0644\u06CC \u0631\u0636\u0627");               // Ali Raza
const QString arabicName = QStringLiteral("\u0645\u062D\u0645\u062F \u0623\u062D\u0645\u062F"); // Muhammad Ahmad
// The UTF-8 byte order mark that every document must begin with.
const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF");

} // namespace

class tst_CsvWriter : public QObject
{
    Q_OBJECT
private slots:
    // A cell is quoted when it holds a comma, a double quote, a line feed or a carriage return,
    // and each quote inside it is written twice. For example, a cell with two quotes gets both
    // doubled and the whole cell wrapped in quotes.
    void field_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "Ali Khan"
                               << "Ali Khan";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("comma") << "Khan, Ali"
                               << "\"Khan, Ali\"";
        QTest::newRow("quote doubled") << "Ali \"Shera\" Khan"
                                       << "\"Ali \"\"Shera\"\" Khan\"";
        QTest::newRow("line feed") << "Block A\nRoom 2"
                                   << "\"Block A\nRoom 2\"";
        QTest::newRow("carriage return inside") << "a\rb"
                                                << "\"a\rb\"";
        QTest::newRow("urdu") << urduName << urduName;
        // A spreadsheet runs these as formulas: they are written as text.
        QTest::newRow("equals") << "=HYPERLINK(\"http://x\")"
                                << "\"'=HYPERLINK(\"\"http://x\"\")\"";
        QTest::newRow("plus") << "+92 300 1234567"
                              << "'+92 300 1234567";
        QTest::newRow("minus formula") << "-2+3+cmd|' /C calc'!A0"
                                       << "'-2+3+cmd|' /C calc'!A0";
        QTest::newRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)";
        // A tab is a guard sign but not a quoting character, so this cell gets the apostrophe
        // without quotes. The carriage return in the next row triggers both.
        QTest::newRow("tab") << "\t=1"
                             << "'\t=1";
        QTest::newRow("carriage return first") << "\r=1"
                                               << "\"'\r=1\"";
        // The guard comes first and quoting second: =1,2 gets the apostrophe, and its comma then
        // puts the whole guarded cell in quotes.
        QTest::newRow("guarded and quoted") << "=1,2"
                                            << "\"'=1,2\"";
        // A dash with no digits after it is not a number, so it is guarded like the minus formula
        // above.
        QTest::newRow("dash alone") << "-"
                                    << "'-";
        // Negative amounts stay numbers.
        QTest::newRow("negative number") << "-1550"
                                         << "-1550";
        // Both a whole and a decimal negative are left bare, while the dash alone and the minus
        // formula are guarded.
        QTest::newRow("negative decimal") << "-12.5"
                                          << "-12.5";
        // A formula sign only counts at the start of a cell; in the middle it is left as it is.
        QTest::newRow("formula sign inside") << "Ali=Khan"
                                             << "Ali=Khan";
    }
    void field()
    {
        QFETCH(QString, cell);
        QFETCH(QString, written);
        QCOMPARE(CsvWriter::field(cell), written);
    }

    // Fields are joined by commas, and every line, the last one included, ends in CR LF. The name
    // holding a comma is quoted, while the negative amount stays bare.
    void documentHasBomHeadingsAndCrLf()
    {
        const QByteArray bytes
            = CsvWriter::document({"ID", "Member", "Amount"}, {{"1", "Ali, Khan", "1500"}, {"2", urduName, "-250"}});
        QVERIFY(bytes.startsWith(bom));
        QCOMPARE(bytes.mid(bom.size()),
                 QByteArray("ID,Member,Amount\r\n1,\"Ali, Khan\",1500\r\n2,") + urduName.toUtf8()
                     + QByteArray(",-250\r\n"));
        // No bare line feed outside a quoted field.
        QVERIFY(!bytes.mid(bom.size()).replace("\r\n", "").contains('\n'));
    }

    void emptyListIsHeadingsOnly()
    {
        // With no rows, the document is still the byte order mark plus the heading line and its CR
        // LF.
        QCOMPARE(CsvWriter::document({"ID", "Name"}, {}), bom + QByteArray("ID,Name\r\n"));
    }

    void urduAndArabicNamesReadBack()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Gym Members.csv"));
        const QList<QStringList> rows{{"7", urduName, "\u0641\u0627\u0631\u0648\u0642"}, {"8", arabicName, "Ahmad"}};
        QCOMPARE(CsvWriter::save(path, CsvWriter::document({"ID", "Member Name", "Father Name"}, rows)), QString());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith(bom));
        const QStringList lines = QString::fromUtf8(bytes.mid(bom.size())).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 4); // headings, two rows, nothing after the last CR LF
        // Splitting a line on commas gives back the original cells only because none of these
        // cells needed quoting.
        QCOMPARE(lines.at(1).split(QLatin1Char(',')), rows.at(0));
        QCOMPARE(lines.at(2).split(QLatin1Char(',')), rows.at(1));
        QCOMPARE(lines.at(3), QString());
    }

    // The second save is shorter than the first. Reading back exactly "short" shows that save
    // replaces the whole file instead of leaving the old tail after the new bytes.
    void saveReplacesWholeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.csv"));
        QCOMPARE(CsvWriter::save(path, QByteArray(1000, 'x')), QString());
        QCOMPARE(CsvWriter::save(path, QByteArray("short")), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("short"));
    }

    // Three ways the target folder cannot take the file: it does not exist, its path names a plain
    // file, or its permissions forbid writing.
    void failedSaveSaysWhyAndLeavesNothing_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("setup");
        QTest::newRow("missing folder") << "missing/inner"
                                        << "";
        QTest::newRow("folder is a file") << "plain.txt"
                                          << "file";
        QTest::newRow("read-only folder") << "locked"
                                          << "readonly";
    }
    void failedSaveSaysWhyAndLeavesNothing()
    {
        QFETCH(QString, folder);
        QFETCH(QString, setup);
        QTemporaryDir dir;
        const QString target = dir.filePath(folder);
        if (setup == QLatin1String("file")) {
            QFile plain(target);
            // Opening the file for writing creates an empty file where the folder should be.
            QVERIFY(plain.open(QIODevice::WriteOnly));
        } else if (setup == QLatin1String("readonly")) {
            QVERIFY(QDir().mkpath(target));
            // The owner gets read and execute on the folder but no write.
            QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            // Some users, for example root, can write whatever the permissions say. In that case
            // write is given back so QTemporaryDir can remove the folder, and the row is skipped.
            if (QFileInfo(target).isWritable()) {
                QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                QSKIP("this user writes into read-only folders (root)");
            }
        }
        const QString path = target + QStringLiteral("/list.csv");
        const QString reason = CsvWriter::save(path, CsvWriter::document({"ID"}, {{"1"}}));
        QVERIFY2(!reason.isEmpty(), "a save that cannot be done says why");
        QVERIFY(!QFileInfo::exists(path));
        if (setup == QLatin1String("readonly")) {
            // Beyond the target file, nothing at all, hidden entries included, may be left in the
            // read-only folder.
            QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
            // Write permission is restored so QTemporaryDir can delete the folder when it is
            // cleaned up.
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    }
};

QTEST_GUILESS_MAIN(tst_CsvWriter)
#include "tst_csvwriter.moc"
