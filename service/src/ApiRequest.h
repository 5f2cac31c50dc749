#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace httplib {
struct Request;
}

// Read access to the parameters of one request: the query of a GET or the
// text fields of a multipart POST. Every read of a required parameter that is
// missing or malformed ends the request with status 400.
class ApiRequest
{
public:
    explicit ApiRequest(const httplib::Request &request);

    std::optional<QString> value(const char *name) const;
    QString required(const char *name) const;
    // Required and made of one or more ASCII digits only.
    QString digits(const char *name) const;
    // Required and a date written "dd MMM, yyyy".
    QString date(const char *name) const;
    // Required and one of the English month names (or the fee list's "Febuary").
    QString month(const char *name) const;
    // Required and a four-digit year.
    QString year(const char *name) const;
    qint64 number(const char *name) const;

    QString gymId() const { return required("gymId"); }
    // Every query parameter, name and value, in one unambiguous text independent of their
    // order in the URL: what makes two requests of one endpoint ask the same.
    QByteArray parameterText() const;

    std::optional<QByteArray> file(const char *name) const;

private:
    const httplib::Request &m_request;
};
