#include "core/BidiText.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QTest>
#include <QTextLayout>

#include <algorithm>

namespace {

const QString name = QStringLiteral("\u0639\u0644\u06CC \u0631\u0636\u0627"); // Ali Raza

// Where each character lands when the text is laid out on one line, the paragraph's
// direction left to the text itself (as a label does): the box of its glyphs.
QList<QRectF> layOut(const QString& text)
{
    QTextLayout layout(text);
    QTextOption option;
    option.setTextDirection(Qt::LayoutDirectionAuto);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(10000);
    layout.endLayout();
    QList<QRectF> boxes;
    for (int i = 0; i < text.size(); ++i) {
        QRectF box;
        for (const QGlyphRun& run : layout.glyphRuns(i, 1))
            box = box.isNull() ? run.boundingRect() : box.united(run.boundingRect());
        boxes << box;
    }
    return boxes;
}

} // namespace

class tst_BidiText : public QObject
{
    Q_OBJECT

private slots:
    void latinTextsUnchanged_data();
    void latinTextsUnchanged();
    void nameKeepsItsPlaceInTheSentence_data();
    void nameKeepsItsPlaceInTheSentence();
};

void tst_BidiText::latinTextsUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("Latin name") << QStringLiteral("Ali Khan");
    QTest::newRow("accents") << QStringLiteral("José Müller");
    QTest::newRow("empty") << QString();
    QTest::newRow("sentence") << QStringLiteral("Ali Khan (ID 5) has joined the gym.");
}

void tst_BidiText::latinTextsUnchanged()
{
    QFETCH(QString, text);
    QCOMPARE(BidiText::isolate(text), text);
    QCOMPARE(BidiText::leftToRight(text), text);
}

void tst_BidiText::nameKeepsItsPlaceInTheSentence_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("plain"); // the same text without the helper, when that goes wrong

    // A sentence the service composed: shown as it came, laid out left to right.
    const QString joined = name + QStringLiteral(" (ID 5) has joined the gym.");
    QTest::newRow("notification from the service") << BidiText::leftToRight(joined) << joined;
    // A sentence the desk composes around a name.
    QTest::newRow("confirmation naming a member")
        << QStringLiteral("Are you sure to delete member ") + BidiText::isolate(name) + QStringLiteral(" ?")
        << QString(); // the sentence's first letter already sets its direction
    QTest::newRow("name, then an amount and a count")
        << BidiText::isolate(name) + QStringLiteral(" Rs. 500 12 left") << name + QStringLiteral(" Rs. 500 12 left");
    QTest::newRow("name first, the desk's words after")
        << BidiText::isolate(name) + QStringLiteral(" (Ahmed Khan)") << name + QStringLiteral(" (Ahmed Khan)");
}

void tst_BidiText::nameKeepsItsPlaceInTheSentence()
{
    QFETCH(QString, shown);
    QFETCH(QString, plain);

    // The sentence reads left to right: its own words and signs stand left of the name
    // if they come before it and right of it if they come after, the name's letters run
    // right to left.
    const auto check = [&](const QString& text, QString* wrong) {
        const QList<QRectF> boxes = layOut(text);
        const qsizetype at = text.indexOf(name);
        double nameLeft = 1e9, nameRight = -1e9;
        for (qsizetype i = at; i < at + name.size(); ++i) {
            if (!boxes[i].isNull()) {
                nameLeft = std::min(nameLeft, boxes[i].left());
                nameRight = std::max(nameRight, boxes[i].right());
            }
        }
        if (!(boxes[at].left() > boxes[at + 1].left())) {
            *wrong = QStringLiteral("the name's letters do not run right to left");
            return false;
        }
        for (qsizetype i = 0; i < text.size(); ++i) {
            if ((i >= at && i < at + name.size()) || boxes[i].isNull() || text[i] == u' ')
                continue;
            const bool before = i < at;
            if (before ? boxes[i].right() > nameLeft + 0.5 : boxes[i].left() < nameRight - 0.5) {
                *wrong = QStringLiteral("'%1' (at %2) is on the wrong side of the name").arg(text[i]).arg(i);
                return false;
            }
        }
        return true;
    };
    QString wrong;
    QVERIFY2(check(shown, &wrong), qPrintable(wrong));
    // Without the helper the same text is turned round: that is the fault this guards.
    if (!plain.isEmpty())
        QVERIFY(!check(plain, &wrong));
}

QTEST_MAIN(tst_BidiText)
#include "tst_biditext.moc"
