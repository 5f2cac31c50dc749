// Due reminders without a window: members' numbers made international as the gym's country
// writes them, the reminder texts, and the chat link with its text percent-encoded so that
// blanks, "&", "#", "+" and Urdu arrive as typed.
#include "core/DueReminder.h"
#include "core/PhoneNumber.h"
#include "core/ReminderMessage.h"

#include <QTest>
#include <QUrlQuery>

class TestReminders : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the typed number, the gym's country code setting, and either the
    // international digits or the reason the number is refused. Exactly one of digits and problem
    // is non-empty.
    void internationalNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("countryCode");
        QTest::addColumn<QString>("digits");  // "" when refused
        QTest::addColumn<QString>("problem"); // "" when read

        // Every row read under 92 for this number must come to the same twelve digits.
        const QString pk = QStringLiteral("923001234567");
        // In the national form the leading trunk 0 is dropped and the country code put in front:
        // 0300 1234567 under 92 gives 92 followed by 3001234567. Blanks, dashes, brackets, dots
        // and slashes are separators and are removed.
        QTest::newRow("national with a blank") << "0300 1234567"
                                               << "92" << pk << "";
        QTest::newRow("national with a dash") << "0300-1234567"
                                              << "92" << pk << "";
        QTest::newRow("plus and blanks") << "+92 300 1234567"
                                         << "92" << pk << "";
        // A leading 00 is read like a leading plus.
        QTest::newRow("00 and blanks") << "0092 300 1234567"
                                       << "92" << pk << "";
        QTest::newRow("international digits only") << "923001234567"
                                                   << "92" << pk << "";
        QTest::newRow("brackets and dashes") << "(0300) 123-45-67"
                                             << "92" << pk << "";
        QTest::newRow("dots and slashes") << "0300.123/4567"
                                          << "92" << pk << "";
        // A bracketed (0) after the country code is a trunk 0 and is dropped, not kept as a digit.
        QTest::newRow("bracketed trunk 0") << "+92 (0) 300 1234567"
                                           << "92" << pk << "";
        // Blanks and tabs around the number are trimmed, and a no-break space counts as a
        // separator.
        QTest::newRow("blanks around, no-break space") << "  0300\u00A01234567 \t"
                                                       << "92" << pk << "";
        // Without its trunk 0 the number is still taken as national and gets the country code.
        QTest::newRow("national without the trunk 0") << "300 1234567"
                                                      << "92" << pk << "";
        // Digits in another script are read as the digits they stand for.
        QTest::newRow("Arabic-Indic digits") << "\u0660\u0663\u0660\u0660 \u0661\u0662\u0663\u0664\u0665\u0666\u0667"
                                             << "92" << pk << "";
        // The setting may carry its own plus.
        QTest::newRow("setting written +92") << "0300 1234567"
                                             << "+92" << pk << "";
        // A number that already has a plus keeps its own country code; the gym's code is used only
        // for national numbers.
        QTest::newRow("another country's number") << "+44 20 7946 0958"
                                                  << "92"
                                                  << "442079460958"
                                                  << "";
        // With the setting at 44, the trunk 0 is dropped and 44 is put in front instead.
        QTest::newRow("another gym's country") << "07700 900123"
                                               << "44"
                                               << "447700900123"
                                               << "";
        // An empty setting is enough for a number that already carries its country code.
        QTest::newRow("no country code, international") << "+92 300 1234567"
                                                        << "" << pk << "";

        // Input made only of separators, or of nothing, counts as no number at all rather than as
        // too short.
        QTest::newRow("empty") << ""
                               << "92"
                               << ""
                               << "no phone number";
        QTest::newRow("blanks only") << "   "
                                     << "92"
                                     << ""
                                     << "no phone number";
        QTest::newRow("dashes only") << "--"
                                     << "92"
                                     << ""
                                     << "no phone number";
        QTest::newRow("letters") << "n/a"
                                 << "92"
                                 << ""
                                 << "phone number has letters";
        QTest::newRow("a letter among digits") << "0300 12345o7"
                                               << "92"
                                               << ""
                                               << "phone number has letters";
        // A plus is accepted only at the start; anywhere else it is refused as another sign.
        QTest::newRow("plus inside") << "0300+1234567"
                                     << "92"
                                     << ""
                                     << "phone number has other signs";
        // 0300 12 has too few digits. The too-long row has seventeen digits: 92, 300, 1234567 and
        // 12345.
        QTest::newRow("too short") << "0300 12"
                                   << "92"
                                   << ""
                                   << "phone number too short";
        QTest::newRow("too long") << "+92 300 1234567 12345"
                                  << "92"
                                  << ""
                                  << "phone number too long";
        // A plus followed by 0 is refused as unreadable, not treated as a trunk 0.
        QTest::newRow("plus then 0") << "+0300 1234567"
                                     << "92"
                                     << ""
                                     << "phone number cannot be read";
        // A national number needs the setting. An empty setting and one that is not digits both
        // give "no country code set".
        QTest::newRow("no country code, national") << "0300 1234567"
                                                   << ""
                                                   << ""
                                                   << "no country code set";
        QTest::newRow("country code setting unreadable") << "0300 1234567"
                                                         << "PK"
                                                         << ""
                                                         << "no country code set";
    }
    void internationalNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, countryCode);
        QFETCH(QString, digits);
        QFETCH(QString, problem);
        const PhoneNumber::Reading reading = PhoneNumber::international(typed, countryCode);
        QCOMPARE(reading.digits, digits);
        QCOMPARE(reading.problem, problem);
        // isRead must agree with the problem text being empty.
        QCOMPARE(reading.isRead(), problem.isEmpty());
    }

    // Amounts get thousands separators, so "3000" becomes "Rs 3,000", and "Febuary" comes out as
    // "February". A blank gym name drops the "at" part, an empty member name becomes "member", and
    // an empty amount drops "of Rs".
    void messages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a month") << ReminderMessage::forMonth("Iron Gym", "Ali Khan", "March", "2026", "3000")
                                 << "Dear Ali Khan, your fee of Rs 3,000 for March 2026 at Iron Gym is pending. "
                                    "Please pay at the front desk. Thank you.";
        QTest::newRow("February as the fee records spell it")
            << ReminderMessage::forMonth("Iron Gym", "Ali Khan", "Febuary", "2026", "12500")
            << "Dear Ali Khan, your fee of Rs 12,500 for February 2026 at Iron Gym is pending. "
               "Please pay at the front desk. Thank you.";
        QTest::newRow("no amount, no gym name, no member name")
            << ReminderMessage::forMonth(" ", "", "March", "2026", "")
            << "Dear member, your fee for March 2026 is pending. Please pay at the front desk. Thank you.";
        // forMonths starts at the month after the given date and counts forward: from 20 Nov 2025
        // with 3 months it names December 2025 to February 2026 and totals 3 × 3000 = 9,000. With
        // one month it uses the singular wording.
        QTest::newRow("three months late")
            << ReminderMessage::forMonths("Iron Gym", "Ali Khan", QDate(2025, 11, 20), 3, "3000")
            << "Dear Ali Khan, your fees of Rs 9,000 for 3 months (December 2025 to February 2026) at Iron Gym "
               "are pending. Please pay at the front desk. Thank you.";
        QTest::newRow("one month late")
            << ReminderMessage::forMonths("Iron Gym", "Ali Khan", QDate(2026, 1, 15), 1, "3000")
            << "Dear Ali Khan, your fee of Rs 3,000 for February 2026 at Iron Gym is pending. "
               "Please pay at the front desk. Thank you.";
        // "3,000" is not a whole number, so no total is worked out and the amount is left out of
        // the sentence.
        QTest::newRow("months late, fee not a whole number")
            << ReminderMessage::forMonths("Iron Gym", "Ali Khan", QDate(2026, 1, 15), 2, "3,000")
            << "Dear Ali Khan, your fees for 2 months (February 2026 to March 2026) at Iron Gym are pending. "
               "Please pay at the front desk. Thank you.";
        // forDue names the remainder still open on a named due. An empty name falls back to "fee".
        QTest::newRow("the open part of a fee")
            << ReminderMessage::forDue("Iron Gym", "Ali Khan", "March 2026 Fee", "1200")
            << "Dear Ali Khan, Rs 1,200 of your March 2026 Fee at Iron Gym is still pending. "
               "Please pay at the front desk. Thank you.";
        QTest::newRow("the open part of the admission")
            << ReminderMessage::forDue("Iron Gym", "Ali Khan", "Admission and Febuary 2026 Fee", "500")
            << "Dear Ali Khan, Rs 500 of your Admission and February 2026 Fee at Iron Gym is still pending. "
               "Please pay at the front desk. Thank you.";
        QTest::newRow("a due without what it was for")
            << ReminderMessage::forDue("Iron Gym", "Ali Khan", "", "500")
            << "Dear Ali Khan, Rs 500 of your fee at Iron Gym is still pending. Please pay at the front desk. "
               "Thank you.";
    }
    void messages()
    {
        QFETCH(QString, message);
        // QTEST compares the fetched message with the row's expected column.
        QTEST(message, "expected");
    }

    // Each row builds the March 2026 message for gym and member names holding characters that mean
    // something in a URL. It then checks that the chat link carries that message percent-encoded
    // after the international form of 0300 1234567 under 92.
    void chatLinks_data()
    {
        QTest::addColumn<QString>("gym");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("url");
        // Encoded pieces shared by every row; only the names around them differ.
        const QString tail = "%20for%20March%202026%20at%20";
        const QString end = "%20is%20pending.%20Please%20pay%20at%20the%20front%20desk.%20Thank%20you.";
        QTest::newRow("blanks and a comma")
            << "Iron Gym"
            << "Ali Khan"
            << "https://wa.me/923001234567?text=Dear%20Ali%20Khan%2C%20your%20fee%20of%20Rs%203%2C000" + tail
                + "Iron%20Gym" + end;
        // Each of &, #, +, = and ? is encoded, so none can split the query or start a fragment;
        // for example, + becomes %2B instead of standing for a blank.
        QTest::newRow("& # + = ? in the names")
            << "Fit&Fine #1"
            << "Ali+Sara=Khan?"
            << "https://wa.me/923001234567?text=Dear%20Ali%2BSara%3DKhan%3F%2C%20your%20fee%20of%20Rs%203%2C000" + tail
                + "Fit%26Fine%20%231" + end;
        // The Urdu name between first-strong isolate marks (U+2068, U+2069), all as UTF-8.
        QTest::newRow("Urdu name")
            << "Iron Gym"
            << "\u0639\u0644\u06CC \u062E\u0627\u0646"
            << "https://wa.me/923001234567?text=Dear%20%E2%81%A8%D8%B9%D9%84%DB%8C%20%D8%AE%D8%A7%D9%86%E2%81%A9"
               "%2C%20your%20fee%20of%20Rs%203%2C000"
                + tail + "Iron%20Gym" + end;
        // A percent sign is itself encoded as %25, and a line feed as %0A.
        QTest::newRow("percent sign and a line break")
            << "100% Fit"
            << "Ali\nKhan"
            << "https://wa.me/923001234567?text=Dear%20Ali%0AKhan%2C%20your%20fee%20of%20Rs%203%2C000" + tail
                + "100%25%20Fit" + end;
    }
    void chatLinks()
    {
        QFETCH(QString, gym);
        QFETCH(QString, member);
        QFETCH(QString, url);
        const QString message = ReminderMessage::forMonth(gym, member, "March", "2026", "3000");
        const DueReminder reminder = DueReminder::to("0300 1234567", "92", message);
        QVERIFY(reminder.canSend());
        const QUrl link = reminder.chatLink();
        // toEncoded and toString with FullyEncoded must give the same text, so no character is
        // left partly decoded.
        QCOMPARE(QString::fromLatin1(link.toEncoded()), url);
        QCOMPARE(link.toString(QUrl::FullyEncoded), url);
        // What the receiver decodes is the message itself.
        QCOMPARE(QUrlQuery(link).queryItemValue("text", QUrl::FullyDecoded), message);
        // Decoding the raw query after its five-character "text=" prefix must also give the
        // message, so the encoding holds without QUrlQuery's parsing.
        QCOMPARE(QUrl::fromPercentEncoding(link.query(QUrl::FullyEncoded).mid(5).toLatin1()), message);
    }

    // A number with letters gives a reminder that cannot be sent and an empty link, while the
    // reminder still holds the number's problem and the message.
    void unreadNumberGivesNoLink()
    {
        const DueReminder reminder = DueReminder::to("call the father", "92", "Dear Ali Khan, ...");
        QVERIFY(!reminder.canSend());
        QVERIFY(reminder.chatLink().isEmpty());
        QCOMPARE(reminder.number.problem, "phone number has letters");
        QCOMPARE(reminder.message, "Dear Ali Khan, ...");
    }
};

QTEST_GUILESS_MAIN(TestReminders)
#include "tst_reminders.moc"
