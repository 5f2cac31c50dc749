#pragma once

#include "FeedbackRecorder.h"
#include "ScriptedHttpServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

// The base of a Qt Test class whose controllers talk to a scripted service. Each test function
// gets a fresh ScriptedHttpServer that the ServiceClient sends to and a fresh FeedbackRecorder
// installed as the Feedback:
//
//   class TestThings : public ScriptedServiceTest
//   {
//       Q_OBJECT
//   private slots:
//       void initTestCase() { useGym("7"); }
//       void init() { startService(); }
//       void cleanup() { stopService(); }
//       void aTest() { server->enqueue(...); ...; QVERIFY(feedback->messages().isEmpty()); }
//   };
class ScriptedServiceTest : public QObject
{
    Q_OBJECT

protected:
    explicit ScriptedServiceTest(QObject* parent = nullptr)
        : QObject(parent)
    {}

    // A new server with an empty script, the ServiceClient pointed at it, a new recorder.
    void startService();
    // The recorder, then the server, gone (a request still under way is dropped).
    void stopService();

    // Commons holds a signed-in gym with ID `id`, as after the gym sign-in.
    static void useGym(const QString& id);

    // The body of a list read's answer: "DATA FETCHED SUCCESSFULLY" with the records `data`;
    // fetchedWithStatus() adds "status": 200, as the stock and sales reads send it.
    static QJsonObject fetched(const QJsonArray& data);
    static QJsonObject fetchedWithStatus(const QJsonArray& data);

    ScriptedHttpServer* server = nullptr;
    FeedbackRecorder* feedback = nullptr;
};
