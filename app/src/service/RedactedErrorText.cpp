/*
 * Takes a URL's query out of an error text, in both its decoded and encoded spelling: first where
 * the whole URL is quoted, then where path and query are, then where the query stands alone.
 */
#include "service/RedactedErrorText.h"

QString RedactedErrorText::of(QString errorText, const QUrl& url)
{
    for (const QUrl::ComponentFormattingOptions form : {QUrl::PrettyDecoded, QUrl::FullyEncoded}) {
        const QString query = url.query(form);
        if (query.isEmpty())
            continue;
        errorText.replace(url.toString(form), url.toString(QUrl::RemoveQuery | form));
        const QString path = url.path(form);
        errorText.replace(path + QLatin1Char('?') + query, path);
        // A query quoted on its own.
        errorText.replace(query, QStringLiteral("…"));
    }
    return errorText;
}
