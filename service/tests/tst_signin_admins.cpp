// Sign-in, admins, super-admin credentials and the fee schedule, over HTTP.
#include "ServiceFixture.h"

#include <QJsonArray>
#include <QTest>

// Slots run in declaration order against one shared ServiceFixture, so each sees the state earlier
// ones leave: updateFeeSchedule changes only gym B's fees, addListAndDeleteAdmins ends with gym A
// holding just its super-admin, and superAdminCredentials runs last because it renames gym B's
// super-admin, which adminSignIn expects to find unchanged.
class TestSignInAdmins : public QObject
{
    Q_OBJECT
    ServiceFixture f;

private slots:
    // Every slot talks to the service through the fixture, so setUp must succeed first; when
    // initTestCase fails, QtTest skips the remaining slots.
    void initTestCase() { QVERIFY(f.setUp()); }

    // Each row is one sign-in against gym A. "wrong user" differs from the right name only in its
    // first letter's case, so the row requires user names to match case-sensitively.
    void gymSignIn_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("useGymB");
        QTest::addColumn<int>("status");
        QTest::newRow("right") << "owner"
                               << "gym-pass-1" << false << 200;
        QTest::newRow("wrong password") << "owner"
                                        << "gym-pass-2" << false << 401;
        QTest::newRow("wrong user") << "Owner"
                                    << "gym-pass-1" << false << 401;
    }
    // The expected code is checked twice, as the HTTP status and as the "status" field of the JSON
    // body, so both must agree even on refusals.
    void gymSignIn()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(int, status);
        const auto a
            = f.http().get("zentaraLogin", {{"username", username}, {"password", password}, {"gymId", f.gymA()}});
        QCOMPARE(a.status, status);
        QVERIFY(a.isJsonObject);
        QCOMPARE(a.json.value("status").toInt(), status);
        // Refusals are only checked for their codes; the record checks below apply to the 200 row
        // alone.
        if (status != 200)
            return;
        // The gym record is the first element of the "data" array.
        const QJsonObject gym = a.json.value("data").toArray().first().toObject();
        QCOMPARE(gym.value("id").toString(), f.gymA());
        QCOMPARE(gym.value("gym_name").toString(), QString("gymA Fitness"));
        QCOMPARE(gym.value("username").toString(), QString("owner"));
        // Neither the plain nor the hashed password may appear in the gym record sent back.
        QVERIFY(!gym.contains("password"));
        QVERIFY(!gym.contains("password_hash"));
        QCOMPARE(ServiceFixture::nonStringKeys(gym), QStringList());
        for (const char* key : {"owner_cnic", "store_name", "country", "city", "address", "owner_phone", "owner_name"})
            QVERIFY2(gym.contains(key), key);
    }

    // A gym id that matches no gym answers 404, unlike the 401 a known gym gives for a wrong user
    // or password.
    void unknownGymIsNotFound()
    {
        const auto a = f.http().get("zentaraLogin",
                                    {{"username", "owner"}, {"password", "gym-pass-1"}, {"gymId", "no-such-gym"}});
        QCOMPARE(a.status, 404);
        QCOMPARE(a.json.value("status").toInt(), 404);
    }

    // Reads gym A's schedule as the fixture set it up; updateFeeSchedule changes only gym B, so
    // these values hold either way.
    void feeScheduleAfterSignIn()
    {
        const auto a = f.http().get("getGymFeeInfo", {{"gymId", f.gymA()}});
        QCOMPARE(a.status, 200);
        const QJsonObject fee = a.json.value("data").toArray().first().toObject();
        // Amounts arrive as strings ("2000", not 2000), so they are compared with toString.
        QCOMPARE(fee.value("standard_monthly_fee").toString(), QString("2000"));
        QCOMPARE(fee.value("premium_monthly_fee").toString(), QString("3500"));
        QCOMPARE(fee.value("admission_fee").toString(), QString("1000"));
    }

    void updateFeeSchedule()
    {
        // The desk's query begins with an empty pair: "?&standardFee=".
        const QByteArray raw
            = "/Test/updateGymFee.php?&standardFee=2500&premiumFee=4000&admissionFee=0&gymId=" + f.gymB().toUtf8();
        // getRaw sends the path exactly as written, so the leading empty pair reaches the service
        // and must not stop the update.
        const auto a = f.http().getRaw(raw);
        QCOMPARE(a.status, 200);
        QCOMPARE(a.message(), QString("Fee Successfully updated"));
        const auto fee
            = f.http().get("getGymFeeInfo", {{"gymId", f.gymB()}}).json.value("data").toArray().first().toObject();
        QCOMPARE(fee.value("standard_monthly_fee").toString(), QString("2500"));
        // A zero admission fee is accepted and stored as "0".
        QCOMPARE(fee.value("admission_fee").toString(), QString("0"));
        // Gym A keeps its own schedule.
        const auto feeA
            = f.http().get("getGymFeeInfo", {{"gymId", f.gymA()}}).json.value("data").toArray().first().toObject();
        QCOMPARE(feeA.value("standard_monthly_fee").toString(), QString("2000"));

        // "1,000" is not a plain number, so the whole update is refused with 400 and a non-empty
        // message.
        const auto bad
            = f.http().get("updateGymFee",
                           {{"standardFee", "1,000"}, {"premiumFee", "1"}, {"admissionFee", "1"}, {"gymId", f.gymB()}});
        QCOMPARE(bad.status, 400);
        QCOMPARE(bad.json.value("status").toInt(), 400);
        QVERIFY(!bad.message().isEmpty());
    }

    // An admin named "boss" with the same password exists in both gyms; gymId decides which gym's
    // record is checked.
    void adminSignIn()
    {
        const auto ok
            = f.http().get("adminLogin", {{"username", "boss"}, {"password", "boss-pass-1"}, {"gymId", f.gymA()}});
        QCOMPARE(ok.status, 200);
        const QJsonObject admin = ok.json.value("data").toArray().first().toObject();
        // Type "1" is what the super-admin comes back with; the admin added later comes back with
        // "0".
        QCOMPARE(admin.value("type").toString(), QString("1"));
        // subscriber_id carries the id of the gym the admin signed in for.
        QCOMPARE(admin.value("subscriber_id").toString(), f.gymA());
        QCOMPARE(ServiceFixture::nonStringKeys(admin), QStringList());

        const auto wrong
            = f.http().get("adminLogin", {{"username", "boss"}, {"password", "boss-pass-2"}, {"gymId", f.gymA()}});
        // Any non-200 answer counts here; no particular code is required.
        QVERIFY(wrong.status != 200);
        // Gym B's super-admin has the same user name but is not gym A's admin.
        const auto other
            = f.http().get("adminLogin", {{"username", "boss"}, {"password", "boss-pass-1"}, {"gymId", f.gymB()}});
        QCOMPARE(other.status, 200);
        QCOMPARE(other.json.value("data").toArray().first().toObject().value("subscriber_id").toString(), f.gymB());
    }

    void addListAndDeleteAdmins()
    {
        // Even when asked for type 1, the service creates plain admins only.
        const auto added = f.http().get("addAdmin",
                                        {{"name", "Night Desk"},
                                         {"type", "1"},
                                         {"username", "night&day=1"},
                                         {"password", "p@ss word+1"},
                                         {"gymId", f.gymA()}});
        QCOMPARE(added.status, 200);
        QCOMPARE(added.message(), QString("Admin Successfully added"));
        // A duplicate user name in the same gym is not an HTTP error: the status stays 200 and
        // only the message tells it apart.
        const auto again = f.http().get(
            "addAdmin",
            {{"name", "Other"}, {"type", "0"}, {"username", "night&day=1"}, {"password", "x"}, {"gymId", f.gymA()}});
        QCOMPARE(again.status, 200);
        QCOMPARE(again.message(), QString("Admin Already found"));

        const auto list = f.http().get("getAllAdmins", {{"gymId", f.gymA()}});
        QCOMPARE(list.status, 200);
        QCOMPARE(list.message(), QString("DATA FETCHED SUCCESSFULLY"));
        const QJsonArray admins = list.json.value("data").toArray();
        // Two admins: gym A's super-admin and the one just added; index 1 being the new one means
        // the listing puts the super-admin first.
        QCOMPARE(admins.size(), 2);
        const QJsonObject night = admins.at(1).toObject();
        QCOMPARE(night.value("username").toString(), QString("night&day=1"));
        QCOMPARE(night.value("password").toString(), QString("p@ss word+1"));
        // Stored as "0" although the request asked for type "1".
        QCOMPARE(night.value("type").toString(), QString("0"));
        QCOMPARE(ServiceFixture::nonStringKeys(night), QStringList());
        // Gym B sees only its own super-admin.
        QCOMPARE(f.http().get("getAllAdmins", {{"gymId", f.gymB()}}).json.value("data").toArray().size(), 1);

        QCOMPARE(f.http()
                     .get("adminLogin", {{"username", "night&day=1"}, {"password", "p@ss word+1"}, {"gymId", f.gymA()}})
                     .status,
                 200);
        // Deleting from gym B does not touch gym A's admin.
        QCOMPARE(f.http().get("deleteAdmin", {{"username", "night&day=1"}, {"gymId", f.gymB()}}).status, 404);
        const auto deleted = f.http().get("deleteAdmin", {{"username", "night&day=1"}, {"gymId", f.gymA()}});
        QCOMPARE(deleted.status, 200);
        // The message is compared exactly as the service sends it, spelling included.
        QCOMPARE(deleted.message(), QString("DATA DELTED SUCCESSFULLY"));
        QCOMPARE(f.http().get("getAllAdmins", {{"gymId", f.gymA()}}).json.value("data").toArray().size(), 1);
        // The super-admin stays.
        QVERIFY(f.http().get("deleteAdmin", {{"username", "boss"}, {"gymId", f.gymA()}}).message()
                != "DATA DELTED SUCCESSFULLY");
    }

    // A wrong old password and a successful change both answer 200; only the message tells them
    // apart. The new password goes under the key "newpassword", all lower case.
    void superAdminCredentials()
    {
        const auto wrong = f.http().get("updateSuperAdminLogin",
                                        {{"oldUsername", "boss"},
                                         {"oldPassword", "nope"},
                                         {"newUsername", "chief"},
                                         {"newpassword", "new&pass"},
                                         {"gymId", f.gymB()}});
        QCOMPARE(wrong.status, 200);
        QCOMPARE(wrong.message(), QString("Incorrect Username and Password"));
        const auto ok = f.http().get("updateSuperAdminLogin",
                                     {{"oldUsername", "boss"},
                                      {"oldPassword", "boss-pass-1"},
                                      {"newUsername", "chief"},
                                      {"newpassword", "new&pass"},
                                      {"gymId", f.gymB()}});
        QCOMPARE(ok.status, 200);
        QCOMPARE(ok.message(), QString("data Updated Successfully"));
        // After the change gym B's new pair signs in and the old pair is refused, while gym A's
        // "boss" still works.
        QCOMPARE(
            f.http().get("adminLogin", {{"username", "chief"}, {"password", "new&pass"}, {"gymId", f.gymB()}}).status,
            200);
        QVERIFY(
            f.http().get("adminLogin", {{"username", "boss"}, {"password", "boss-pass-1"}, {"gymId", f.gymB()}}).status
            != 200);
        // Gym A's super-admin is unchanged.
        QCOMPARE(
            f.http().get("adminLogin", {{"username", "boss"}, {"password", "boss-pass-1"}, {"gymId", f.gymA()}}).status,
            200);
    }
};

QTEST_GUILESS_MAIN(TestSignInAdmins)
#include "tst_signin_admins.moc"
