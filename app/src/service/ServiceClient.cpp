/*
 * Builds each request from the endpoint table and reads its answer. ordered() checks and orders
 * the parameters, queryText and requestUrl turn them into a URL, and makeStateless adds the desk
 * key and turns off cookies. Every request goes through send(), which times the whole exchange;
 * takeAnswer then reads status and bytes. get decodes the body by its Content-Type and parses a
 * JSON object, while getList hands UTF-8 bytes to AnswerDataList. Base URL, desk key, limits and
 * network manager are function-local statics that every request reads.
 */
#include "service/ServiceClient.h"

#include "service/EndpointTable.h"
#include "service/JsonParserCache.h"
#include "service/LatestRequest.h"
#include "service/NoAnswerText.h"
#include "service/RedactedErrorText.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace {

// One value per process, read by every request when it is built; setBaseUrl strips trailing
// slashes before storing.
QString& baseUrlSetting()
{
    static QString value = QStringLiteral("http://127.0.0.1:8080");
    return value;
}

QString& deskKeySetting()
{
    static QString value;
    return value;
}

// Every request stands alone: no cookie is sent or kept. The desk key, when set, goes with each.
void makeStateless(QNetworkRequest& request)
{
    if (!deskKeySetting().isEmpty())
        request.setRawHeader("X-Desk-Key", deskKeySetting().toUtf8());
    // Manual control with no cookie set on the request means no stored cookie is loaded and none
    // from the reply is saved.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // The limit is the whole request's, kept by send(); Qt's own would restart with every byte.
    request.setTransferTimeout(0);
}

// 30 000 ms by default, used by every request except a multipart post that carries an image;
// setTimeLimits replaces this and the upload limit together.
std::chrono::milliseconds& requestLimit()
{
    static std::chrono::milliseconds value{30000};
    return value;
}

std::chrono::milliseconds& uploadLimit()
{
    static std::chrono::milliseconds value{120000};
    return value;
}

// Only the JsonUtf8 form names a charset; every other form gets plain application/json.
QByteArray contentTypeOf(EndpointTable::Form form)
{
    return form == EndpointTable::Form::JsonUtf8 ? QByteArrayLiteral("application/json; charset=UTF-8")
                                                 : QByteArrayLiteral("application/json");
}

// Content-Disposition parameters are quoted strings: a quote or line break in a file name would
// end the header early, so they are escaped as browsers do.
QByteArray quotedHeaderValue(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    // Example: the file name a"b.jpg becomes a%22b.jpg, so the header stays filename="a%22b.jpg"
    // with its closing quote intact.
    bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return bytes;
}

// Errors that mean the service itself could not be reached (as opposed to a broken answer).
bool isUnreachable(QNetworkReply::NetworkError error)
{
    // For these errors takeAnswer rewrites the message to name the service address and point to
    // the settings; any other error keeps its own text.
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError: return true;
    default: return false;
    }
}

} // namespace

// What send() hands back: the status that takeAnswer read, the raw body and the raw Content-Type
// header, left for the caller to decode.
struct ServiceClient::RawAnswer
{
    int status;
    QByteArray body;
    QByteArray contentType;
};

// Reads status and body of a finished reply. Below HTTP (no status at all) is a ServiceError.
ServiceClient::RawAnswer ServiceClient::takeAnswer(QNetworkReply* reply)
{
    // A missing status means no HTTP answer arrived, for example a refused connection or a failed
    // host lookup. Any real status, even 500, is returned and not thrown.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        // The user's dialog and the diagnostic line never show the query, which may hold a password.
        const QUrl url = reply->request().url();
        QString cause = RedactedErrorText::of(reply->errorString(), url);
        if (isUnreachable(reply->error())) {
            // Say which service failed and what the desk can do about it; the address is the
            // configured one (scheme, host and port), never the request with its query.
            const QString address
                = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
                      .toString();
            cause = QStringLiteral("Cannot reach the gym service at %1: %2. Check the service address in the settings.")
                        .arg(address, cause);
        }
        throw ServiceError(cause);
    }
    // Read with spare room past the end, so the list reader parses the bytes where they are.
    QByteArray body;
    const qint64 available = reply->bytesAvailable();
    // Only capacity grows by readAhead; size stays equal to the bytes actually read.
    body.reserve(qsizetype(available) + JsonParserCache::readAhead);
    body.resize(qsizetype(available));
    // A failed read returns -1, which is clamped so the body becomes empty instead of taking a
    // negative size.
    body.resize(qsizetype(qMax<qint64>(0, reply->read(body.data(), available))));
    if (!reply->atEnd())
        body += reply->readAll();
    return {status.toInt(), std::move(body), reply->rawHeader("Content-Type")};
}

// Later sends read these statics; a request already waiting keeps the limit it was started with,
// because send takes it by value.
void ServiceClient::setTimeLimits(std::chrono::milliseconds request, std::chrono::milliseconds upload)
{
    requestLimit() = request;
    uploadLimit() = upload;
}

// Owns the reply for the whole wait and releases it with deleteLater however the coroutine ends.
// When the single-shot timer fires, it aborts the reply, which finishes it and resumes the
// co_await. The checks after the wait run in order: a dropped ticket comes before a timeout, and a
// timeout comes before the aborted reply's own error text, so the user sees NoAnswerText and not a
// cancellation message.
QCoro::Task<ServiceClient::RawAnswer> ServiceClient::send(Endpoint endpoint, QNetworkReply* sent,
                                                          std::chrono::milliseconds limit)
{
    // Taken before the first wait: the ticket of the read that sent this request, if any.
    const LatestRequest::Ticket ticket = LatestRequest::joined();
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(sent, [](QNetworkReply* r) { r->deleteLater(); });
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    // timedOut is captured by reference safely because the timer lives in the same coroutine frame
    // and is destroyed with it.
    QObject::connect(&timer, &QTimer::timeout, reply.get(), [&timedOut, r = reply.get()] {
        timedOut = true;
        r->abort();
    });
    timer.start(limit);
    co_await reply.get();
    timer.stop();
    if (ticket.isDropped())
        throw RequestDropped();
    if (timedOut)
        throw ServiceError(NoAnswerText::forEndpoint(endpoint, limit));
    co_return takeAnswer(reply.get());
}

void ServiceClient::setBaseUrl(const QString& baseUrl)
{
    QString value = baseUrl;
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    baseUrlSetting() = value;
}

QString ServiceClient::baseUrl()
{
    return baseUrlSetting();
}

void ServiceClient::setDeskKey(const QString& key)
{
    // Trimmed, so a key of only spaces counts as empty and no header is sent.
    deskKeySetting() = key.trimmed();
}

QString ServiceClient::deskKey()
{
    return deskKeySetting();
}

// Works in two passes. The first rejects any given name that the table lacks or that is one of its
// fixed texts. The second walks the table's order, giving fixed texts an empty value and taking
// each other name from params; if a name is given twice, the first one wins. Example: table a, b
// with params {b=2, a=1} gives a=1, b=2.
QList<std::pair<QString, QString>> ServiceClient::ordered(Endpoint endpoint, const Params& params)
{
    const EndpointTable::Entry& entry = EndpointTable::entry(endpoint);
    for (const auto& [name, value] : params) {
        if (EndpointTable::isFixedText(name) || !entry.parameters.contains(name))
            throw std::invalid_argument(("unknown parameter " + name + " for " + entry.path).toStdString());
    }
    QList<std::pair<QString, QString>> result;
    for (const QString& name : entry.parameters) {
        if (EndpointTable::isFixedText(name)) {
            result.append({name, QString()});
            continue;
        }
        auto it = std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == name; });
        if (it == params.end())
            throw std::invalid_argument(("missing parameter " + name + " for " + entry.path).toStdString());
        result.append({name, it->second});
    }
    return result;
}

// Fixed texts are sent as they stand, with no '=' and no escaping. Example: the value "a b+c"
// becomes a%20b%2Bc, or a+b%2Bc when the endpoint sets blankAsPlus.
QByteArray ServiceClient::queryText(Endpoint endpoint, const Params& params)
{
    const auto pairs = ordered(endpoint, params);
    if (pairs.isEmpty())
        return {};
    const bool blankAsPlus = EndpointTable::entry(endpoint).blankAsPlus;
    QByteArrayList parts;
    for (const auto& [name, value] : pairs) {
        if (EndpointTable::isFixedText(name)) {
            parts << name.toUtf8();
            continue;
        }
        // Everything but the unreserved characters is escaped (a space as %20, "+" as %2B), so a
        // value can never end its pair or add one.
        QByteArray encoded = QUrl::toPercentEncoding(value);
        // Only escaped spaces turn into '+'; a literal plus is already %2B, so the two stay
        // distinct.
        if (blankAsPlus)
            encoded.replace("%20", "+");
        parts << QUrl::toPercentEncoding(name) + '=' + encoded;
    }
    return '?' + parts.join('&');
}

QUrl ServiceClient::requestUrl(Endpoint endpoint, const Params& params)
{
    const QByteArray text
        = baseUrl().toUtf8() + EndpointTable::entry(endpoint).path.toUtf8() + queryText(endpoint, params);
    // StrictMode makes malformed text yield an invalid URL instead of a corrected guess.
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}

// Created on first use with the application as its parent; the QPointer notices if it is deleted,
// and the next call then makes a new one.
QNetworkAccessManager& ServiceClient::network()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    }
    return *manager;
}

// Rejects multipart endpoints, which only postMultipart can send; the Content-Type header is set
// even though a GET carries no body.
QCoro::Task<ServiceClient::RawAnswer> ServiceClient::sendGet(Endpoint endpoint, const Params& params)
{
    const EndpointTable::Entry& entry = EndpointTable::entry(endpoint);
    if (entry.form == EndpointTable::Form::Multipart)
        throw std::invalid_argument((entry.path + " is sent as multipart").toStdString());

    QNetworkRequest request(requestUrl(endpoint, params));
    request.setRawHeader("Content-Type", contentTypeOf(entry.form));
    makeStateless(request);

    co_return co_await send(endpoint, network().get(request), requestLimit());
}

QCoro::Task<ServiceAnswer> ServiceClient::get(Endpoint endpoint, Params params)
{
    const RawAnswer raw = co_await sendGet(endpoint, params);
    // The body is decoded to text by its Content-Type, and parseObject then converts it back to
    // UTF-8 for the JSON parser.
    co_return ServiceAnswer{raw.status, parseObject(decodeBody(raw.body, raw.contentType))};
}

QCoro::Task<ServiceAnswer> ServiceClient::getList(Endpoint endpoint, Params params)
{
    const RawAnswer raw = co_await sendGet(endpoint, params);
    co_return readListAnswer(raw.status, raw.body, raw.contentType);
}

// Only UTF-8 bytes go to AnswerDataList::parse, which works on them in place. When it declines,
// the answer takes the same decode-and-parse path as get(), with the same errors.
ServiceAnswer ServiceClient::readListAnswer(int status, const QByteArray& body, const QByteArray& contentType)
{
    if (isUtf8(contentType)) {
        if (std::optional<AnswerDataList::Parsed> parsed = AnswerDataList::parse(body))
            return ServiceAnswer{status, std::move(parsed->rest), std::move(parsed->data)};
    }
    return ServiceAnswer{status, parseObject(decodeBody(body, contentType))};
}

QCoro::Task<int> ServiceClient::getStatus(Endpoint endpoint, Params params)
{
    // Unlike sendGet, this does not check the endpoint's form, and it discards the body that
    // takeAnswer read.
    QNetworkRequest request(requestUrl(endpoint, params));
    request.setRawHeader("Content-Type", contentTypeOf(EndpointTable::entry(endpoint).form));
    makeStateless(request);
    const RawAnswer raw = co_await send(endpoint, network().get(request), requestLimit());
    co_return raw.status;
}

QCoro::Task<ServiceAnswer> ServiceClient::postMultipart(Endpoint endpoint, Params fields,
                                                        std::optional<QString> imagePath)
{
    const EndpointTable::Entry& entry = EndpointTable::entry(endpoint);
    if (entry.form != EndpointTable::Form::Multipart)
        throw std::invalid_argument((entry.path + " is not a multipart endpoint").toStdString());

    // `owner` deletes the multipart later however the coroutine ends; the file is the multipart's
    // child, so it is closed and freed along with it.
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    std::unique_ptr<QHttpMultiPart, void (*)(QHttpMultiPart*)> owner(multipart,
                                                                     [](QHttpMultiPart* m) { m->deleteLater(); });
    for (const auto& [name, value] : ordered(endpoint, fields)) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"" + quotedHeaderValue(name) + '"');
        part.setBody(value.toUtf8());
        multipart->append(part);
    }
    if (imagePath) {
        auto* file = new QFile(*imagePath, multipart);
        if (!file->open(QIODevice::ReadOnly))
            throw ServiceError(QStringLiteral("Cannot read %1: %2").arg(*imagePath, file->errorString()));
        QHttpPart part;
        part.setRawHeader("Content-Disposition",
                          "form-data; name=\"image\"; filename=\"" + quotedHeaderValue(QFileInfo(*imagePath).fileName())
                              + '"');
        part.setRawHeader("Content-Type", "application/octet-stream");
        part.setBodyDevice(file);
        multipart->append(part);
    }

    // The fields travel in the body: the URL is the bare path.
    QNetworkRequest request(QUrl::fromEncoded(baseUrl().toUtf8() + entry.path.toUtf8(), QUrl::StrictMode));
    makeStateless(request);
    const RawAnswer raw
        = co_await send(endpoint, network().post(request, multipart), imagePath ? uploadLimit() : requestLimit());
    co_return ServiceAnswer{raw.status, parseObject(QString::fromUtf8(raw.body))};
}

namespace {

struct MediaType
{
    QByteArray type;    // lower case
    QByteArray charset; // as given, quotes removed; the last one counts
};

// Splits on ';' and takes the first piece as the type. Every charset parameter is read, and a
// later one overrides an earlier one. Example: 'Application/JSON; Charset="utf-8"' gives type
// application/json and charset utf-8.
MediaType mediaTypeOf(const QByteArray& contentType)
{
    const QList<QByteArray> pieces = contentType.split(';');
    MediaType result{pieces.value(0).trimmed().toLower(), {}};
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QByteArray piece = pieces.at(i).trimmed();
        const qsizetype eq = piece.indexOf('=');
        if (eq > 0 && piece.left(eq).trimmed().toLower() == "charset") {
            result.charset = piece.mid(eq + 1).trimmed();
            if (result.charset.size() >= 2 && result.charset.startsWith('"') && result.charset.endsWith('"'))
                result.charset = result.charset.mid(1, result.charset.size() - 2);
        }
    }
    return result;
}

} // namespace

bool ServiceClient::isUtf8(const QByteArray& contentType)
{
    const MediaType media = mediaTypeOf(contentType);
    if (media.charset.isEmpty())
        return media.type == "application/json";
    // A charset that encodingForName does not know gives no encoding, and so the result is false.
    const std::optional<QStringConverter::Encoding> encoding
        = QStringConverter::encodingForName(media.charset.constData());
    return encoding == QStringConverter::Utf8;
}

QString ServiceClient::decodeBody(const QByteArray& body, const QByteArray& contentType)
{
    const MediaType media = mediaTypeOf(contentType);
    const QByteArray& mediaType = media.type;
    const QByteArray& charset = media.charset;
    // A charset the decoder cannot handle falls through to Latin-1, as does any type other than
    // application/json that names no charset.
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    } else if (mediaType == "application/json") {
        return QString::fromUtf8(body);
    }
    return QString::fromLatin1(body);
}

QJsonObject ServiceClient::parseObject(const QString& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw ServiceError(
            QStringLiteral("The answer is not JSON: %1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        throw ServiceError(QStringLiteral("The answer is not a JSON object"));
    return document.object();
}

// The image path is appended after /Test/ exactly as the service returned it, with no escaping.
QString ServiceClient::imageUrl(const QString& imagePath)
{
    return baseUrl() + QStringLiteral("/Test/") + imagePath;
}

QString ServiceClient::attendanceQrText()
{
    return baseUrl() + QStringLiteral("/Test/markStudentAttendance.php");
}
