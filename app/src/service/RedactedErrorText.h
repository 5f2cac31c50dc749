#pragma once

#include <QString>
#include <QUrl>

// A network error's text as the desk may show and log it. Some errors quote the request's URL, and
// its query may hold a password (the sign-ins send theirs there): every quote of the URL, whole or
// from its path on, in the decoded or the encoded form, loses its query.
class RedactedErrorText
{
public:
    static QString of(QString errorText, const QUrl& url);
};
