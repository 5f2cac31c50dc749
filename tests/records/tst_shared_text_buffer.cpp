// Texts written into one shared buffer: each reads as QString::fromUtf8 / toLower would give it,
// outlives the buffer object, and changing one never changes another.
#include "records/SharedTextBuffer.h"

#include <QtTest>

#include <string>

class TestSharedTextBuffer : public QObject
{
    Q_OBJECT
private slots:
    void readsUtf8AsFromUtf8_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("ascii") << QByteArray("Ali Khan");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("accents and emoji") << QByteArray("Zo\xC3\xAB \xF0\x9F\x98\x80 Raza");
        QTest::newRow("urdu") << QByteArray("\xD8\xB9\xD9\x84\xDB\x8C");
        QTest::newRow("byte order mark first") << QByteArray("\xEF\xBB\xBFx");
        // The explicit length of 3 keeps the NUL byte inside the array, so the buffer must carry a
        // NUL in mid-text just as QString::fromUtf8 does.
        QTest::newRow("nul inside") << QByteArray("a\0b", 3);
    }
    // Each row is read into a buffer of 64 units, with one text written before it and one after it
    // in the same buffer.
    void readsUtf8AsFromUtf8()
    {
        QFETCH(QByteArray, utf8);
        SharedTextBuffer buffer(64);
        // The texts written around the tested one show that writing a text leaves its neighbours
        // in the buffer unchanged.
        const QString before = buffer.fromUtf8("before");
        const QString text = buffer.fromUtf8(std::string_view(utf8.constData(), size_t(utf8.size())));
        const QString after = buffer.fromUtf8("after");
        QCOMPARE(text, QString::fromUtf8(utf8));
        // QCOMPARE on QStrings treats null and empty as equal, so null-ness is compared on its
        // own; the empty row depends on this.
        QCOMPARE(text.isNull(), QString::fromUtf8(utf8).isNull());
        // Reads one unit past the last character: the text must end in a terminator inside the
        // buffer, as QString's own data does.
        QCOMPARE(text.utf16()[text.size()], u'\0');
        QCOMPARE(before, QStringLiteral("before"));
        QCOMPARE(after, QStringLiteral("after"));
    }

    void textsOutliveTheBufferAndChangeAlone()
    {
        // Declared outside the block so both texts are still in use after the buffer object is
        // destroyed.
        QString first, second;
        {
            // Holds 32 units, which is room for both texts and their terminators.
            SharedTextBuffer buffer(32);
            first = buffer.fromUtf8("Saliha");
            second = buffer.fromUtf8("Butt");
        }
        first.append(QStringLiteral(" Malik")); // its own copy: the neighbour stays
        // A write through operator[] must give second its own data, leaving first as it was.
        second[0] = QChar('P');
        QCOMPARE(first, QStringLiteral("Saliha Malik"));
        QCOMPARE(second, QStringLiteral("Putt"));
        QString last = second;
        second.clear();
        last += QStringLiteral("!"); // the last holder of the buffer appends in place
        QCOMPARE(last, QStringLiteral("Putt!"));
    }

    // A buffer that is already full must still give every later text whole.
    void fullBufferStillReadsEveryText()
    {
        // Six units: "Hamza" takes five and its terminator takes the sixth.
        SharedTextBuffer buffer(6);
        QCOMPARE(buffer.fromUtf8("Hamza"), QStringLiteral("Hamza")); // fills it with its terminator
        // No room is left, yet "Omar" and the lowered "Hira" must come out whole.
        QCOMPARE(buffer.fromUtf8("Omar"), QStringLiteral("Omar"));
        QCOMPARE(buffer.toLower(u"Hira"), QStringLiteral("hira"));
    }

    // Each row is lowered by the buffer and by QString::toLower; the two results must match.
    void lowersAsToLower_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QStringLiteral("Ali KHAN 42");
        // A null QString, so lowering an empty input is covered too.
        QTest::newRow("empty") << QString();
        QTest::newRow("accents") << QStringLiteral("ZO\u00CB \u00C9lise");
        // Compared with QString::toLower, so the buffer must match whatever length the lowered
        // text takes.
        QTest::newRow("dotted capital I") << QStringLiteral("\u0130stanbul");
        QTest::newRow("greek") << QStringLiteral("\u03A3\u039F\u03A6\u0399\u0391");
    }
    void lowersAsToLower()
    {
        QFETCH(QString, text);
        SharedTextBuffer buffer(64);
        QCOMPARE(buffer.toLower(text), text.toLower());
    }
};

QTEST_APPLESS_MAIN(TestSharedTextBuffer)
#include "tst_shared_text_buffer.moc"
