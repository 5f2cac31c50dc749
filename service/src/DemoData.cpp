/*
 * Creates a demo gym and fills it with generated accounts, members with avatar photos, fee
 * history, pending dues, attendance, expenses, stock and sales, then prints the sign-in names and
 * passwords it made. The gym and its super-admin are created first, outside the main transaction;
 * every other row is written inside one Transaction. If anything in that transaction throws, the
 * saved photos are removed and the gym's admins and gyms rows are deleted by hand before the
 * exception is rethrown. All dates are counted back from the current day, so each run gives a data
 * set that ends today.
 */
#include "DemoData.h"

#include "Database.h"
#include "GymAccounts.h"
#include "Payments.h"
#include "PhotoStore.h"
#include "SecretBox.h"
#include "Transaction.h"
#include "WireDate.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <sodium.h>

#include <cstdio>

namespace {

// A fixed id, so a second run finds the gym through GymAccounts::exists and stops instead of
// adding another.
const QString kGymId = QStringLiteral("demo");

// Each character is drawn uniformly with libsodium; the alphabet leaves out l, o, I, O, 0 and 1,
// which are easy to confuse. sizeof alphabet - 1 drops the terminating NUL, so '\0' is never
// picked.
QString randomPassword(int length)
{
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString out;
    for (int i = 0; i < length; ++i)
        out.append(QLatin1Char(alphabet[randombytes_uniform(sizeof alphabet - 1)]));
    return out;
}

// Member passwords are six such digits; they are sealed into the database and never printed.
QString randomDigits(int length)
{
    QString out;
    for (int i = 0; i < length; ++i)
        out.append(QLatin1Char(char('0' + randombytes_uniform(10))));
    return out;
}

// A plain avatar: a coloured background with a head and shoulders.
QByteArray avatar(int seed)
{
    QImage image(128, 128, QImage::Format_RGB32);
    // The background hue steps 47 degrees per seed, wrapping at 360, and the figure uses the
    // opposite hue (plus 180) at lower saturation and value. For example, seed 3 gives a
    // background hue of 141 and a figure hue of 321.
    image.fill(QColor::fromHsv((seed * 47) % 360, 90, 230));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv((seed * 47 + 180) % 360, 120, 120));
    p.drawEllipse(QPointF(64, 50), 24, 24);
    p.drawEllipse(QRectF(24, 84, 80, 70));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Keeps the joining day of the month but clamps it to the month's length. A member who joined on
// the 31st is due on the 30th in a 30-day month and on the 31st again after that, because each
// call starts from joined.day().
QDate dueDay(int year, int month, const QDate& joined)
{
    const QDate first(year, month, 1);
    return QDate(year, month, std::min(joined.day(), first.daysInMonth()));
}

struct Person
{
    const char* name;
    const char* father;
};

// The position in this table gives each member's local_id (index plus one). Through i, it also
// sets every derived value below: package, purpose, measurements, partial dues and attendance
// pattern.
const Person kPeople[] = {
    {"Ali Khan", "Imran Khan"},          {"Saliha Noor", "Noor Ahmed"},
    {"Usman Tariq", "Tariq Mehmood"},    {"Ayesha Siddiqui", "Kamran Siddiqui"},
    {"Bilal Ahmed", "Rashid Ahmed"},     {"Hira Javed", "Javed Iqbal"},
    {"Hamza Qureshi", "Nadeem Qureshi"}, {"Zainab Raza", "Ali Raza"},
    {"Fahad Malik", "Shahid Malik"},     {"Mariam Aslam", "Aslam Pervaiz"},
    {"Omar Farooq", "Farooq Azam"},      {"Sana Yousaf", "Yousaf Ali"},
    {"Danish Iqbal", "Iqbal Hussain"},   {"Noor Fatima", "Abdul Majeed"},
    {"Saad Hassan", "Hassan Raza"},      {"Iqra Shah", "Shah Nawaz"},
    {"Talha Butt", "Arif Butt"},         {"Mehwish Anwar", "Anwar Ul Haq"},
};

} // namespace

int DemoData::create(Database& db, const SecretBox& secrets, const PhotoStore& photos)
{
    // Reports on stderr and returns 1 without touching the database.
    if (GymAccounts::exists(db, kGymId)) {
        std::fprintf(stderr, "zentara-service: the demo gym already exists in %s; nothing changed\n",
                     qPrintable(db.describe()));
        return 1;
    }
    // GymAccounts::create commits the gym before the transaction below starts. That is why the
    // catch block deletes the gyms and admins rows explicitly. The fees read from gym further down
    // are not set in this function.
    GymAccounts::NewGym gym;
    gym.id = kGymId;
    gym.name = QStringLiteral("Zentara Demo Gym");
    gym.owner = QStringLiteral("Demo Owner");
    gym.phone = QStringLiteral("+92 300 0000000");
    gym.username = QStringLiteral("demo");
    gym.password = randomPassword(10);
    gym.adminName = QStringLiteral("Demo Owner");
    gym.adminUsername = QStringLiteral("owner");
    gym.adminPassword = randomPassword(10);
    gym.androidLink = QStringLiteral("https://zentara.app/member-app/android");
    gym.iosLink = QStringLiteral("https://zentara.app/member-app/ios");
    GymAccounts::create(db, secrets, gym);
    // Made here, outside the try block, so it is still available for printing after the commit.
    const QString deskPassword = randomPassword(10);

    // Anchors every date below. Joining dates, fee months, attendance, expenses and sales all
    // count back from it.
    const QDate today = QDate::currentDate();
    QStringList stored;
    try {
        Transaction tx(db);
        // The desk admin gets its own row inside the transaction, with its password sealed like
        // every other stored password.
        db.exec(
            QStringLiteral("INSERT INTO admins (gym_id, name, type, username, password_enc) VALUES (?, ?, '0', ?, ?)"),
            {kGymId, QStringLiteral("Front Desk"), QStringLiteral("desk"), secrets.seal(deskPassword)});
        const int count = int(std::size(kPeople));
        for (int i = 0; i < count; ++i) {
            const qint64 localId = i + 1;
            // Members join eight days apart, ending 10 days ago. With 18 members, i = 0 joined 146
            // days ago and i = 17 joined 10 days ago, so every joining date is before today.
            const QDate joined = today.addDays(-(count - i) * 8 - 2);
            // Every third member (i = 0, 3, 6, ...) is on the premium fee.
            const bool premium = i % 3 == 0;
            const QString fee = premium ? gym.premiumFee : gym.standardFee;
            // The first fee row of each member carries this total, which is the monthly fee plus
            // the admission fee.
            const QString total = QString::number(fee.toInt() + gym.admissionFee.toInt());
            const QString name = QString::fromLatin1(kPeople[i].name);
            const QString father = QString::fromLatin1(kPeople[i].father);
            // The photo is saved before the row that names it, and its name is kept in stored so
            // the catch block can remove it if the transaction fails.
            const QString image = photos.save(avatar(i));
            stored.append(image);

            // Months paid: from joining up to the last due day reached, but every fifth member owes the latest.
            QList<QDate> dues;
            // Because joined is never after today, the loop runs at least once and dues is never
            // empty. Each step recomputes the due day from joined, so a clamped short month does
            // not shift later due days.
            for (QDate d = joined; d <= today; d = WireDate::nextMonth(dueDay(d.year(), d.month(), joined)))
                dues.append(dueDay(d.year(), d.month(), joined));
            // The size check keeps at least one paid month, so dues.last() below is always valid.
            // This applies to i = 4, 9 and 14.
            if (i % 5 == 4 && dues.size() > 1)
                dues.removeLast();
            const QDate lastPaid = dues.last();
            // The next fee date follows from the last month paid, so members who skipped their
            // latest month show an earlier coming fee date.
            const QDate coming = WireDate::nextMonth(dueDay(lastPaid.year(), lastPaid.month(), joined));
            // The numbers are derived from i. For example, i = 2 gives phone "0300 5511462", age
            // 21 and weight 72, and join_time is "HH:15:00" with the hour 9 + i % 10 zero-padded.
            // The member with i == 7 is stored as inactive. last_fee_date and coming_fee_date
            // agree with the fee rows written next.
            db.exec(
                QStringLiteral(
                    "INSERT INTO members (gym_id, local_id, name, father_name, image_url, phone, cnic, age, weight, "
                    "chest_size, belly_size, waist_size, arm_size, package, purpose, fee, last_fee_date, "
                    "admission_fee, total, due_fee, joining_date, join_time, coming_fee_date, password_enc, "
                    "is_active, join_month, join_year) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {kGymId,
                 localId,
                 name,
                 father,
                 image,
                 QStringLiteral("0300 55%1").arg(10000 + i * 731),
                 QStringLiteral("35202-%1-%2").arg(1000000 + i * 7919).arg(i % 10),
                 QString::number(19 + i % 20),
                 QString::number(58 + (i * 7) % 35),
                 QString::number(34 + i % 8),
                 QString::number(30 + i % 9),
                 QString::number(28 + i % 10),
                 QString::number(12 + i % 5),
                 premium ? QStringLiteral("Special Training Package") : QStringLiteral("Standard Package"),
                 i % 3 == 1 ? QStringLiteral("Body Building")
                            : (i % 3 == 2 ? QStringLiteral("Weight Loss") : QStringLiteral("Casual Daily Workout")),
                 fee,
                 WireDate::format(lastPaid),
                 gym.admissionFee,
                 total,
                 QStringLiteral("0"),
                 WireDate::format(joined),
                 QStringLiteral("%1:15:00").arg(9 + i % 10, 2, 10, QLatin1Char('0')),
                 WireDate::format(coming),
                 secrets.seal(randomDigits(6)),
                 i == 7 ? QStringLiteral("0") : QStringLiteral("1"),
                 joined.month(),
                 joined.year()});

            // One fee row per paid month. Only the first row includes the admission fee, and
            // taken_by alternates between the super-admin and the front desk.
            for (int k = 0; k < dues.size(); ++k) {
                const QDate paidOn = dues.at(k);
                const QString amount = k == 0 ? total : fee;
                // Some members left part of their latest fee open, a few have paid such a part since.
                const bool partial = k == dues.size() - 1 && (i % 4 == 1 || i % 7 == 2);
                const QString remaining = partial ? QStringLiteral("500") : QStringLiteral("0");
                const QString month = WireDate::feeMonthName(paidOn.month());
                const QString year = QString::number(paidOn.year());
                // The returned id links the pending row to this fee.
                const qint64 feeId = db.insert(
                    QStringLiteral("INSERT INTO fees (gym_id, student_id, name, father_name, image_url, amount, "
                                   "recieve_date, month, month_no, year, taken_by, remaining_amount, recv_month, "
                                   "recv_year) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
                    {kGymId, localId, name, father, image, amount, WireDate::format(paidOn), month, paidOn.month(),
                     year, k % 2 ? QStringLiteral("Front Desk") : gym.adminName, remaining, paidOn.month(),
                     paidOn.year()});
                if (partial) {
                    // For i % 7 == 2 the due is shown as settled: status "1", received today by
                    // the super-admin. The other partial dues stay open, with an empty taker and
                    // receive date.
                    const bool received = i % 7 == 2;
                    db.exec(QStringLiteral("INSERT INTO pendings (gym_id, fee_id, student_id, name, father_name, "
                                           "image_url, total_amount, pending_amount, taken_by, date, recieve_date, "
                                           "regarding, status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {kGymId, feeId, localId, name, father, image, amount, remaining,
                             received ? gym.adminName : QString(), WireDate::format(paidOn),
                             received ? WireDate::format(today) : QString(),
                             k == 0 ? QStringLiteral("Admission and %1 %2 Fee").arg(month, year)
                                    : QStringLiteral("%1 %2 Fee").arg(month, year),
                             received ? QStringLiteral("1") : QStringLiteral("0")});
                }
            }
            // Attendance over the last two weeks on the days the fee was paid for.
            for (int back = 13; back >= 0; --back) {
                // The last 14 days are covered. Days before joining or after the coming fee date
                // are skipped, and so is one day in three, when (i + back) is a multiple of 3. For
                // example, i = 1 and back = 0 gives the time 07:07:00.
                const QDate day = today.addDays(-back);
                if (day < joined || day > coming || (i + back) % 3 == 0)
                    continue;
                db.exec(QStringLiteral("INSERT INTO attendance (gym_id, student_id, month, month_no, year, date, time) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {kGymId, localId, WireDate::monthName(day.month()), day.month(), QString::number(day.year()),
                         WireDate::format(day),
                         QStringLiteral("%1:%2:00")
                             .arg(6 + (i + back) % 14, 2, 10, QLatin1Char('0'))
                             .arg((i * 7 + back) % 60, 2, 10, QLatin1Char('0'))});
            }
            // With the eight-day spacing this is true only for i = 14 to 17, who joined 34 to 10
            // days ago.
            if (today.addDays(-40) < joined)
                db.exec(
                    QStringLiteral("INSERT INTO notifications (gym_id, title, message, date_time) VALUES (?, ?, ?, ?)"),
                    {kGymId, QStringLiteral("New Member"),
                     QStringLiteral("%1 (ID %2) has joined the gym.").arg(name).arg(localId),
                     WireDate::format(joined) + QStringLiteral(" 10:00:00")});
        }
        // Stores 18, the highest local_id written above.
        db.exec(QStringLiteral("UPDATE gyms SET member_seq = ? WHERE gym_id = ?"), {qint64(count), kGymId});

        // Expenses for the current month and the two before it, each booked on the 1st: four costs
        // per month, twelve rows in all.
        for (int back = 0; back < 3; ++back) {
            const QDate month = today.addMonths(-back);
            const QDate booked(month.year(), month.month(), 1);
            const std::pair<const char*, const char*> costs[]
                = {{"Rent", "25000"}, {"Electricity bill", "8000"}, {"Cleaning", "3000"}, {"Equipment repair", "1500"}};
            for (const auto& [what, amount] : costs)
                db.exec(QStringLiteral("INSERT INTO expenses (gym_id, name, amount, date, month, month_no, year) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {kGymId, QString::fromLatin1(what), QString::fromLatin1(amount), WireDate::format(booked),
                         WireDate::feeMonthName(booked.month()), booked.month(), QString::number(booked.year())});
        }

        // Each item gets one inventory row with `left` as its quantity, plus `sold` single-unit
        // sales rows.
        struct Stock
        {
            const char* name;
            int purchase, selling, left, sold;
        };
        const Stock stock[] = {{"Protein Shake", 150, 250, 37, 3},
                               {"Water Bottle", 30, 50, 96, 4},
                               {"Energy Bar", 60, 100, 22, 3},
                               {"Gym Gloves", 400, 700, 0, 2},
                               {"Creatine 300g", 1800, 2500, 7, 1}};
        // Counts sales across all items, so the sale dates spread out. The 13 sales fall 0, 5, 10
        // and so on up to 40 days back, and n = 9 wraps to today again because 45 % 45 is 0.
        int n = 0;
        for (const Stock& s : stock) {
            const qint64 itemId = db.insert(
                QStringLiteral(
                    "INSERT INTO inventory (gym_id, name, purchase_price, selling_price, quantity, added_date) "
                    "VALUES (?, ?, ?, ?, ?, ?) RETURNING id"),
                {kGymId, QString::fromLatin1(s.name), QString::number(s.purchase), QString::number(s.selling),
                 qint64(s.left), WireDate::format(today.addDays(-30))});
            for (int k = 0; k < s.sold; ++k, ++n) {
                // Profit per sale is the selling price minus the purchase price. For example, a
                // protein shake gives 250 - 150 = 100.
                const QDate day = today.addDays(-((n * 5) % 45));
                db.exec(QStringLiteral("INSERT INTO sales (gym_id, inventory_id, name, purchase_price, selling_price, "
                                       "profit, quantity, total_bill, month, month_no, year, date, admin_name) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {kGymId, itemId, QString::fromLatin1(s.name), QString::number(s.purchase),
                         QString::number(s.selling), QString::number(s.selling - s.purchase), qint64(1),
                         QString::number(s.selling), WireDate::monthName(day.month()), day.month(),
                         QString::number(day.year()), WireDate::format(day),
                         k % 2 ? QStringLiteral("Front Desk") : gym.adminName});
            }
        }
        // The money those fees and received dues brought in, in the book the collections read.
        Payments::fillFromHistory(tx, kGymId);
        // Matches the gloves item, which was stocked with quantity 0.
        db.exec(QStringLiteral("INSERT INTO notifications (gym_id, title, message, date_time) VALUES (?, ?, ?, ?)"),
                {kGymId, QStringLiteral("Out of Stock"), QStringLiteral("Gym Gloves is sold out."),
                 WireDate::dateTime(QDateTime::currentDateTime())});
        tx.commit();
    } catch (...) {
        for (const QString& image : std::as_const(stored))
            photos.remove(image);
        db.exec(QStringLiteral("DELETE FROM admins WHERE gym_id = ?"), {kGymId});
        db.exec(QStringLiteral("DELETE FROM gyms WHERE gym_id = ?"), {kGymId});
        throw;
    }

    // Passwords appear in clear only here. The database holds them sealed with SecretBox.
    std::printf("Demo gym created in %s\n", qPrintable(db.describe()));
    std::printf("Gym sign-in:   ID %s   user name %s   password %s\n", qPrintable(kGymId), qPrintable(gym.username),
                qPrintable(gym.password));
    std::printf("Super-admin:   user name %s   password %s\n", qPrintable(gym.adminUsername),
                qPrintable(gym.adminPassword));
    std::printf("Front desk:    user name %s   password %s\n", "desk", qPrintable(deskPassword));
    std::fflush(stdout);
    return 0;
}
