#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>

// Blocking HTTP calls for tests, formed as the desk forms them: every query
// value percent-encoded as a component, multipart forms with one "image" part.
class HttpClient
{
public:
    using Params = QList<QPair<QString, QString>>;

    struct Answer
    {
        int status = 0;
        QByteArray body;
        QByteArray contentType;
        QByteArray contentEncoding;
        QJsonObject json;
        // Every answer header, names in lower case.
        QHash<QByteArray, QByteArray> headers;
        bool isJsonObject = false;
        QString message() const { return json.value(QStringLiteral("message")).toString(); }
    };

    explicit HttpClient(QString baseUrl);

    Answer get(const QString& endpoint, const Params& params);
    // For paths that are not "<endpoint>.php" (photos, odd paths): path and query exactly as given.
    // Extra headers are sent as given; with an "Accept-Encoding" among them the body is
    // handed back exactly as it came (compressed or not), not decoded by Qt.
    Answer getRaw(const QByteArray& pathAndQuery, const QList<QPair<QByteArray, QByteArray>>& headers = {});
    Answer postForm(const QString& endpoint, const Params& fields, const QByteArray& image = {},
                    const QString& fileName = QStringLiteral("photo.png"));

private:
    Answer wait(class QNetworkReply* reply);

    QString m_baseUrl;
    QNetworkAccessManager m_manager;
};
