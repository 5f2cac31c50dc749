#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace httplib {
struct Request;
}

// Read access to the parameters of one request: the query of a GET or the
// text fields of a multipart POST. Every read of a required parameter that is
// missing or malformed ends the request with status 400, and so does any text
// parameter longer than 500 characters.
class ApiRequest
{
public:
    explicit ApiRequest(const httplib::Request& request);

    std::optional<QString> value(const char* name) const;
    QString required(const char* name) const;
    // Required and made of one or more ASCII digits only, at most 10^12 (amounts, measurements, ids).
    QString digits(const char* name) const;
    // The same with an optional leading "-" (a sale's profit may be a loss).
    QString signedDigits(const char* name) const;
    // Required and a date written "dd MMM, yyyy"; returned in that form exactly ("01 apr, 2026"
    // gives "01 Apr, 2026"), so one day is always stored and looked up as one text.
    QString date(const char* name) const;
    // Required and one of the English month names (or the fee list's "Febuary").
    QString month(const char* name) const;
    // Required and a four-digit year.
    QString year(const char* name) const;
    qint64 number(const char* name) const;

    QString gymId() const { return required("gymId"); }
    // The client's address as the connection shows it (a proxy's, behind one).
    QString remoteAddress() const;
    // A request header's value ("" when absent).
    QString header(const char* name) const;
    // Every query parameter, name and value, in one unambiguous text independent of their
    // order in the URL: what makes two requests of one endpoint ask the same.
    QByteArray parameterText() const;

    std::optional<QByteArray> file(const char* name) const;

private:
    const httplib::Request& m_request;
};
