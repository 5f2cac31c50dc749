#include "controllers/StatusOnlyRequest.h"

#include "service/EndpointTable.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QCoro/QCoroNetworkReply>

#include <memory>

namespace {

QNetworkAccessManager& network()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setCookieJar(nullptr);
    }
    return *manager;
}

} // namespace

QCoro::Task<int> StatusOnlyRequest::send(Endpoint endpoint, ServiceClient::Params params)
{
    QNetworkRequest request(ServiceClient::requestUrl(endpoint, params));
    request.setRawHeader("Content-Type", EndpointTable::entry(endpoint).form == EndpointTable::Form::JsonUtf8
                                             ? QByteArrayLiteral("application/json; charset=UTF-8")
                                             : QByteArrayLiteral("application/json"));
    request.setTransferTimeout(0);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(network().get(request),
                                                                   [](QNetworkReply* r) { r->deleteLater(); });
    co_await reply.get();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw ServiceError(reply->errorString());
    co_return status.toInt();
}
