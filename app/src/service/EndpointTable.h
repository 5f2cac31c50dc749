#pragma once

#include "service/Endpoint.h"

#include <QList>
#include <QString>
#include <QStringList>

// The one table of the service's endpoints: path, request form and the parameters in the order
// they are sent. Every controller goes through it, so no request is formed by hand.
class EndpointTable
{
public:
    enum class Form {
        JsonUtf8,  // GET, Content-Type "application/json; charset=UTF-8"
        Json,      // GET, Content-Type "application/json"
        Multipart, // POST multipart/form-data, text fields then the file part "image"
    };

    struct Entry
    {
        Endpoint endpoint;
        QString path;
        Form form;
        // Parameter names in the order sent. An entry that holds "=" or is empty is fixed text the
        // service expects verbatim (the admin creation's "type=0", the fee update's leading "&").
        QStringList parameters;
        // Values written as an HTML form writes them: a blank as "+" instead of "%20" (the stock
        // and sale writes; the service reads both the same).
        bool blankAsPlus = false;
    };

    static const Entry& entry(Endpoint endpoint);
    static const QList<Entry>& all();

    static bool isFixedText(const QString& parameter);
    // The parameter names that take a value, in order.
    static QStringList valueParameters(Endpoint endpoint);
};
