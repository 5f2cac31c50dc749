#include "core/DueReminder.h"

#include <QUrlQuery>

DueReminder DueReminder::to(const QString& phone, const QString& countryCode, const QString& message)
{
    return {message, PhoneNumber::international(phone, countryCode)};
}

QUrl DueReminder::chatLink() const
{
    return canSend() ? chatLink(number.digits, message) : QUrl();
}

QUrl DueReminder::chatLink(const QString& internationalDigits, const QString& message)
{
    QUrl link;
    link.setScheme(QStringLiteral("https"));
    link.setHost(QStringLiteral("wa.me"));
    link.setPath(QLatin1Char('/') + internationalDigits);
    // QUrlQuery leaves "+" (read as a blank by the receiver) and some delimiters alone: the value
    // goes in already encoded, every byte outside the unreserved set as %XX.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("text"), QString::fromLatin1(QUrl::toPercentEncoding(message)));
    link.setQuery(query);
    return link;
}
