/*
 * Sets up and tears down each test's scripted service. startService makes a server owned by the
 * test object, points ServiceClient at it and makes a recorder; stopService deletes both. The
 * helpers sign in a gym and build list-read answer bodies.
 */
#include "ScriptedServiceTest.h"

#include "core/Commons.h"
#include "service/ServiceClient.h"

void ScriptedServiceTest::startService()
{
    server = new ScriptedHttpServer(this);
    ServiceClient::setBaseUrl(server->baseUrl());
    feedback = new FeedbackRecorder;
}

void ScriptedServiceTest::stopService()
{
    delete feedback;
    feedback = nullptr;
    delete server;
    server = nullptr;
}

void ScriptedServiceTest::useGym(const QString& id)
{
    Subscriber gym;
    gym.id = id;
    Commons::setSubscriber(gym);
}

QJsonObject ScriptedServiceTest::fetched(const QJsonArray& data)
{
    return {{"message", "DATA FETCHED SUCCESSFULLY"}, {"data", data}};
}

QJsonObject ScriptedServiceTest::fetchedWithStatus(const QJsonArray& data)
{
    QJsonObject body = fetched(data);
    body.insert("status", 200);
    return body;
}
