#pragma once

#include "HttpClient.h"
#include "ServiceProcess.h"

#include <QJsonArray>
#include <QScopedPointer>

// One running service with two gyms, A and B, and the requests the desk makes
// most often, so each test states only what it is about.
class ServiceFixture
{
public:
    // Starts the service and creates the gyms; false (with a warning) if anything failed.
    bool setUp();
    // Stops the service and starts it again on the same data (after a change of its environment).
    bool restart();

    ServiceProcess& service() { return m_service; }
    HttpClient& http() { return *m_http; }
    QString gymA() const { return m_gymA; }
    QString gymB() const { return m_gymB; }

    // The registration form's fields, with the given name, joining date and unpaid part.
    static HttpClient::Params memberForm(const QString& gymId, const QString& name, const QString& joinDate,
                                         const QString& remaining = QStringLiteral("0"));
    // Registers a member with a photo; returns its member ID ("" on failure).
    QString addMember(const QString& gymId, const QString& name, const QString& joinDate,
                      const QString& remaining = QStringLiteral("0"));
    HttpClient::Answer addFee(const QString& gymId, const QString& memberId, const QString& month, const QString& year,
                              const QString& amount, const QString& date,
                              const QString& remaining = QStringLiteral("0"));
    // The member object of the member list, or an empty object.
    QJsonObject member(const QString& gymId, const QString& memberId);

    // The names of the keys whose value is not a JSON string (the desk's readers fail on those).
    static QStringList nonStringKeys(const QJsonObject& object);

    // A valid 1x1 PNG and a valid JPEG header, as a photo picker would hand them over.
    static QByteArray png();
    static QByteArray jpeg();

private:
    ServiceProcess m_service;
    QScopedPointer<HttpClient> m_http;
    QString m_gymA;
    QString m_gymB;
};
