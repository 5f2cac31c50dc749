#pragma once

#include "service/Endpoint.h"
#include "service/ServiceAnswer.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;

// Forms every request to the gym web service from the endpoint table, sends it and reads the
// answer into status + JSON object. No state is shared between requests: no token, no cookie, no
// retry. Every request has a time limit (30 seconds, a photo upload 120); when it passes the
// request is given up with a ServiceError that says what may have happened. A request sent for a
// LatestRequest ticket that was dropped meanwhile ends in RequestDropped instead of its answer.
class ServiceClient
{
public:
    // Parameter values by name. The table fixes the order in which they are sent, so a caller
    // cannot get it wrong; a missing or unknown name is a program error (std::invalid_argument).
    using Params = QList<std::pair<QString, QString>>;

    // The service's origin (scheme, host, optional port; no trailing slash).
    static void setBaseUrl(const QString& baseUrl);
    static QString baseUrl();
    // The gym's desk key, sent as the "X-Desk-Key" header of every request when not empty
    // (a gym given a key by the service answers only requests that carry it).
    static void setDeskKey(const QString& key);
    static QString deskKey();

    // "?name=value&..." in table order, every value encoded as a URI query component, with the
    // endpoint's fixed text in place; "" for an endpoint without parameters.
    static QByteArray queryText(Endpoint endpoint, const Params& params);
    static QUrl requestUrl(Endpoint endpoint, const Params& params);

    // GET with the table's Content-Type. Throws ServiceError for a failure below HTTP or a body
    // that is not a JSON object; any HTTP status is returned to be judged by the caller.
    static QCoro::Task<ServiceAnswer> get(Endpoint endpoint, Params params);
    // The same for a list read: a "data" list is parsed straight from the answer's bytes and kept
    // out of `json`; read it through the answer's readers (records, dataObjects).
    static QCoro::Task<ServiceAnswer> getList(Endpoint endpoint, Params params);
    // GET judged by its status alone: the body is never read.
    static QCoro::Task<int> getStatus(Endpoint endpoint, Params params);

    // Multipart POST: the text fields in table order, then, when `imagePath` is given, the file
    // part "image" (file name = last path segment, application/octet-stream). The answer is read
    // as UTF-8 whatever its Content-Type says.
    static QCoro::Task<ServiceAnswer> postMultipart(Endpoint endpoint, Params fields, std::optional<QString> imagePath);

    // Body text by the answer's Content-Type: its named charset when known; UTF-8 for
    // application/json without one; Latin-1 otherwise.
    static QString decodeBody(const QByteArray& body, const QByteArray& contentType);
    // Whether decodeBody reads bytes of this Content-Type as UTF-8.
    static bool isUtf8(const QByteArray& contentType);
    // Parses `text` as a JSON object; throws ServiceError with the parser's reason otherwise.
    static QJsonObject parseObject(const QString& text);
    // A list read's answer from its status and bytes: UTF-8 bytes (by the rules of decodeBody)
    // go straight to AnswerDataList; anything else, and bytes it does not take, are decoded and
    // parsed as get() does, with the same errors.
    static ServiceAnswer readListAnswer(int status, const QByteArray& body, const QByteArray& contentType);

    // How long a request, and a request that uploads a photo, may take (tests shorten them).
    static void setTimeLimits(std::chrono::milliseconds request, std::chrono::milliseconds upload);

    // Where a record's image path (as the service returns it) is shown from.
    static QString imageUrl(const QString& imagePath);
    // The text of the dashboard's attendance QR code.
    static QString attendanceQrText();

private:
    struct RawAnswer;
    static QNetworkAccessManager& network();
    static RawAnswer takeAnswer(QNetworkReply* reply);
    static QCoro::Task<RawAnswer> send(Endpoint endpoint, QNetworkReply* reply, std::chrono::milliseconds limit);
    static QCoro::Task<RawAnswer> sendGet(Endpoint endpoint, const Params& params);
    static QList<std::pair<QString, QString>> ordered(Endpoint endpoint, const Params& params);
};
