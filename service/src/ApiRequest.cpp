#include "ApiRequest.h"

#include "ApiError.h"
#include "WireDate.h"

#include <httplib.h>

ApiRequest::ApiRequest(const httplib::Request &request) : m_request(request) {}

std::optional<QString> ApiRequest::value(const char *name) const
{
    if (m_request.has_param(name))
        return QString::fromStdString(m_request.get_param_value(name));
    // Text fields of a multipart form arrive as parts without a file name.
    if (m_request.has_file(name)) {
        const auto part = m_request.get_file_value(name);
        if (part.filename.empty())
            return QString::fromStdString(part.content);
    }
    return std::nullopt;
}

QString ApiRequest::required(const char *name) const
{
    const auto v = value(name);
    if (!v)
        throw ApiError(400, QStringLiteral("Missing parameter: %1").arg(QLatin1String(name)));
    return *v;
}

static bool isDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString ApiRequest::digits(const char *name) const
{
    const QString v = required(name);
    if (!isDigits(v))
        throw ApiError(400, QStringLiteral("Parameter %1 must be a whole number").arg(QLatin1String(name)));
    return v;
}

qint64 ApiRequest::number(const char *name) const
{
    const QString v = digits(name);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        throw ApiError(400, QStringLiteral("Parameter %1 is too large").arg(QLatin1String(name)));
    return n;
}

QString ApiRequest::date(const char *name) const
{
    const QString v = required(name);
    if (!WireDate::parse(v).isValid())
        throw ApiError(400, QStringLiteral("Parameter %1 must be a date like 05 Mar, 2025").arg(QLatin1String(name)));
    return v;
}

QString ApiRequest::month(const char *name) const
{
    const QString v = required(name);
    if (WireDate::monthNumber(v) == 0)
        throw ApiError(400, QStringLiteral("Parameter %1 must be a month name").arg(QLatin1String(name)));
    return v;
}

QString ApiRequest::year(const char *name) const
{
    const QString v = required(name);
    if (v.size() != 4 || !isDigits(v))
        throw ApiError(400, QStringLiteral("Parameter %1 must be a four-digit year").arg(QLatin1String(name)));
    return v;
}

std::optional<QByteArray> ApiRequest::file(const char *name) const
{
    if (!m_request.has_file(name))
        return std::nullopt;
    const auto part = m_request.get_file_value(name);
    if (part.filename.empty())
        return std::nullopt;
    return QByteArray::fromStdString(part.content);
}

QByteArray ApiRequest::parameterText() const
{
    // httplib keeps the parameters sorted by name (repeated names in their order).
    QByteArray text;
    for (const auto &[name, value] : m_request.params) {
        text += QByteArray::number(qsizetype(name.size())) + ':' + QByteArray::fromStdString(name);
        text += QByteArray::number(qsizetype(value.size())) + ':' + QByteArray::fromStdString(value);
    }
    return text;
}
