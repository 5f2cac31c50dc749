/*
 * Blocking HTTP calls for tests. get() builds a "/Test/<endpoint>.php" path with a percent-encoded
 * query and hands it to getRaw(). postForm() builds a multipart body instead. Every reply then
 * goes through wait(), which runs a local event loop until the reply finishes and copies the
 * status, body, headers and parsed JSON into an Answer. One QNetworkAccessManager, owned by the
 * client, sends all of its requests.
 */
#include "HttpClient.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

HttpClient::HttpClient(QString baseUrl)
    : m_baseUrl(std::move(baseUrl))
{}

HttpClient::Answer HttpClient::wait(QNetworkReply* reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that never finishes ends the wait after 60 s, and the Answer is then built from
    // whatever the unfinished reply holds; with no headers received the status reads as 0.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    Answer a;
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.body = reply->readAll();
    a.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    a.contentEncoding = reply->rawHeader("Content-Encoding");
    // Header names are lower-cased so a test can look them up without caring how the server
    // spelled them; a header sent twice keeps its last value, since insert replaces.
    for (const auto& [name, value] : reply->rawHeaderPairs())
        a.headers.insert(name.toLower(), value);
    // A body that is not a JSON object (compressed bytes, an image, an empty body) leaves
    // isJsonObject false and json empty.
    const QJsonDocument doc = QJsonDocument::fromJson(a.body);
    a.isJsonObject = doc.isObject();
    a.json = doc.object();
    reply->deleteLater();
    return a;
}

HttpClient::Answer HttpClient::get(const QString& endpoint, const Params& params)
{
    QByteArray query;
    for (const auto& [name, value] : params) {
        // The first pair opens the query with '?' and the rest join with '&': {{"gymId","a
        // b"},{"x","1"}} gives "?gymId=a%20b&x=1".
        query += query.isEmpty() ? "?" : "&";
        query += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return getRaw("/Test/" + endpoint.toUtf8() + ".php" + query);
}

HttpClient::Answer HttpClient::getRaw(const QByteArray& pathAndQuery,
                                      const QList<QPair<QByteArray, QByteArray>>& headers)
{
    // fromEncoded takes the bytes as already encoded, so a query built by get() is not encoded a
    // second time and a raw path reaches the server as written.
    QNetworkRequest request(QUrl::fromEncoded(m_baseUrl.toUtf8() + pathAndQuery, QUrl::StrictMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=UTF-8");
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return wait(m_manager.get(request));
}

HttpClient::Answer HttpClient::postForm(const QString& endpoint, const Params& fields, const QByteArray& image,
                                        const QString& fileName)
{
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
        part.setBody(value.toUtf8());
        multi->append(part);
    }
    // Only a non-null image adds the "image" part; the default {} is a null QByteArray, so a form
    // sent without a photo has no file part at all.
    if (!image.isNull()) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"image\"; filename=\"%1\"").arg(fileName));
        part.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
        part.setBody(image);
        multi->append(part);
    }
    QNetworkRequest request(QUrl(m_baseUrl + QStringLiteral("/Test/") + endpoint + QStringLiteral(".php")));
    QNetworkReply* reply = m_manager.post(request, multi);
    // Parenting the multipart body to the reply frees it together with the reply, once the upload
    // that reads from it is over.
    multi->setParent(reply);
    return wait(reply);
}
