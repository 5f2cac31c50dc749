/*
 * Drives one service process through the desk's most common requests. setUp() first creates gyms A
 * and B by command, then starts the serving process and points an HttpClient at the address it
 * printed. restart() replaces that client for the new port and relies on setUp() having run. The
 * helpers build the registration and fee requests the desk sends and find a member again in the
 * member list.
 */
#include "ServiceFixture.h"

bool ServiceFixture::setUp()
{
    // Gyms are added by a separate command run on the same data folder and database, so this works
    // before the serving process starts.
    m_gymA = m_service.addGym(QStringLiteral("gymA"));
    m_gymB = m_service.addGym(QStringLiteral("gymB"));
    if (m_gymA.isEmpty() || m_gymB.isEmpty() || !m_service.start())
        return false;
    // The client is made only now, because the listening address is known only once the started
    // process has printed it.
    m_http.reset(new HttpClient(m_service.baseUrl()));
    return true;
}

bool ServiceFixture::restart()
{
    m_service.stop();
    if (!m_service.start())
        return false;
    // The restarted process listens on a newly chosen port, so the client of the previous run
    // would no longer reach it.
    m_http.reset(new HttpClient(m_service.baseUrl()));
    return true;
}

HttpClient::Params ServiceFixture::memberForm(const QString& gymId, const QString& name, const QString& joinDate,
                                              const QString& remaining)
{
    // The amounts agree with each other: a fee of 2000 plus a first-time fee of 1000 gives the
    // total of 3000.
    return {{"gymId", gymId},
            {"name", name},
            {"fathername", "Father of " + name},
            {"phone", "0300 1111111"},
            {"cnic", "35202-1234567-1"},
            {"weight", "70"},
            {"chest", "38"},
            {"belly", "32"},
            {"waist", "30"},
            {"arm", "13"},
            {"age", "25"},
            {"package", "Standard Package"},
            {"purpose", "Weight Loss"},
            {"fee", "2000"},
            {"feeFirstTime", "1000"},
            {"total", "3000"},
            {"joinDate", joinDate},
            {"joinTime", "10:15:00"},
            {"remainingAmount", remaining},
            {"password", "482913"},
            {"admin", "Head Admin"}};
}

QString ServiceFixture::addMember(const QString& gymId, const QString& name, const QString& joinDate,
                                  const QString& remaining)
{
    // Sent with the PNG as its photo, in the multipart form with one "image" part that the desk's
    // registration sends.
    const auto a = m_http->postForm(QStringLiteral("addStudent"), memberForm(gymId, name, joinDate, remaining), png());
    if (a.status != 200)
        qWarning("addStudent failed: %d %s", a.status, a.body.constData());
    // The id comes from the answer's "id" field; an answer without one, as after a failure, gives
    // "".
    return a.json.value(QStringLiteral("id")).toString();
}

HttpClient::Answer ServiceFixture::addFee(const QString& gymId, const QString& memberId, const QString& month,
                                          const QString& year, const QString& amount, const QString& date,
                                          const QString& remaining)
{
    // The payer's names, the image path and the admin who took the fee are fixed; the member,
    // month, year, amount, date and unpaid part come from the arguments.
    return m_http->get(QStringLiteral("addFee"),
                       {{"id", memberId},
                        {"name", "Payer"},
                        {"fathername", "Payer's father"},
                        {"month", month},
                        {"year", year},
                        {"amount", amount},
                        {"date", date},
                        {"image", "photos/whatever.png"},
                        {"remaining", remaining},
                        {"takenBy", "Desk Admin"},
                        {"gymId", gymId}});
}

QJsonObject ServiceFixture::member(const QString& gymId, const QString& memberId)
{
    const auto a = m_http->get(QStringLiteral("getAllStudents"), {{"gymId", gymId}});
    // Matches on "local_id", the member ID that addMember returns; a member not in the list, or a
    // list that is empty or missing, gives an empty object.
    for (const auto& v : a.json.value(QStringLiteral("data")).toArray())
        if (v.toObject().value(QStringLiteral("local_id")).toString() == memberId)
            return v.toObject();
    return {};
}

QByteArray ServiceFixture::png()
{
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC");
}

QByteArray ServiceFixture::jpeg()
{
    return QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xFF\xD9", 24);
}

QStringList ServiceFixture::nonStringKeys(const QJsonObject& object)
{
    QStringList out;
    // Any number, bool, null, array or object value is reported; only JSON strings are skipped.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!it.value().isString())
            out.append(it.key());
    return out;
}
