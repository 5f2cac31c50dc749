#include "ApiRequest.h"

#include "ApiError.h"
#include "WireDate.h"

#include <httplib.h>

ApiRequest::ApiRequest(const httplib::Request& request)
    : m_request(request)
{}

namespace {

// Names, phone numbers, notes: a desk never needs more. Longer texts would be stored and then sent
// with every list that shows them.
constexpr qsizetype kMaxTextLength = 500;
// Amounts, prices, quantities and measurements: far beyond any gym's figures, far below overflow
// when the desk adds them up.
constexpr qint64 kMaxWholeNumber = 1'000'000'000'000;

QString checkedLength(QString text, const char* name)
{
    if (text.size() > kMaxTextLength)
        throw ApiError(400,
                       QStringLiteral("Parameter %1 is too long (at most %2 characters)")
                           .arg(QLatin1String(name))
                           .arg(kMaxTextLength));
    return text;
}

} // namespace

std::optional<QString> ApiRequest::value(const char* name) const
{
    if (m_request.has_param(name))
        return checkedLength(QString::fromStdString(m_request.get_param_value(name)), name);
    // Text fields of a multipart form arrive as parts without a file name.
    if (m_request.has_file(name)) {
        const auto part = m_request.get_file_value(name);
        if (part.filename.empty())
            return checkedLength(QString::fromStdString(part.content), name);
    }
    return std::nullopt;
}

QString ApiRequest::remoteAddress() const
{
    return QString::fromStdString(m_request.remote_addr);
}

QString ApiRequest::header(const char* name) const
{
    return QString::fromStdString(m_request.get_header_value(name));
}

QString ApiRequest::required(const char* name) const
{
    const auto v = value(name);
    if (!v)
        throw ApiError(400, QStringLiteral("Missing parameter: %1").arg(QLatin1String(name)));
    return *v;
}

static bool isDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString ApiRequest::digits(const char* name) const
{
    const QString v = required(name);
    if (!isDigits(v))
        throw ApiError(400, QStringLiteral("Parameter %1 must be a whole number").arg(QLatin1String(name)));
    bool ok = false;
    if (v.toLongLong(&ok) > kMaxWholeNumber || !ok)
        throw ApiError(400, QStringLiteral("Parameter %1 is too large").arg(QLatin1String(name)));
    return v;
}

QString ApiRequest::signedDigits(const char* name) const
{
    const QString v = required(name);
    const bool negative = v.startsWith(QLatin1Char('-'));
    const QString magnitude = negative ? v.mid(1) : v;
    bool ok = false;
    if (!isDigits(magnitude))
        throw ApiError(400, QStringLiteral("Parameter %1 must be a whole number").arg(QLatin1String(name)));
    if (magnitude.toLongLong(&ok) > kMaxWholeNumber || !ok)
        throw ApiError(400, QStringLiteral("Parameter %1 is too large").arg(QLatin1String(name)));
    return v;
}

qint64 ApiRequest::number(const char* name) const
{
    const QString v = digits(name);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        throw ApiError(400, QStringLiteral("Parameter %1 is too large").arg(QLatin1String(name)));
    return n;
}

QString ApiRequest::date(const char* name) const
{
    const QDate d = WireDate::parse(required(name));
    if (!d.isValid())
        throw ApiError(400, QStringLiteral("Parameter %1 must be a date like 05 Mar, 2025").arg(QLatin1String(name)));
    // A date far ahead is a typing slip, and the dates computed from it (a month later) would
    // leave the four-digit form every reader expects.
    if (d.year() > WireDate::lastYear)
        throw ApiError(400,
                       QStringLiteral("Parameter %1 must be a date no later than %2")
                           .arg(QLatin1String(name))
                           .arg(WireDate::lastYear));
    // The reader takes month abbreviations in any letter case; what is stored is the one canonical text.
    return WireDate::format(d);
}

QString ApiRequest::month(const char* name) const
{
    const QString v = required(name);
    if (WireDate::monthNumber(v) == 0)
        throw ApiError(400, QStringLiteral("Parameter %1 must be a month name").arg(QLatin1String(name)));
    return v;
}

QString ApiRequest::year(const char* name) const
{
    const QString v = required(name);
    if (v.size() != 4 || !isDigits(v))
        throw ApiError(400, QStringLiteral("Parameter %1 must be a four-digit year").arg(QLatin1String(name)));
    if (v.toInt() > WireDate::lastYear)
        throw ApiError(400,
                       QStringLiteral("Parameter %1 must be a year no later than %2")
                           .arg(QLatin1String(name))
                           .arg(WireDate::lastYear));
    return v;
}

std::optional<QByteArray> ApiRequest::file(const char* name) const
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
    for (const auto& [name, value] : m_request.params) {
        text += QByteArray::number(qsizetype(name.size())) + ':' + QByteArray::fromStdString(name);
        text += QByteArray::number(qsizetype(value.size())) + ':' + QByteArray::fromStdString(value);
    }
    return text;
}
