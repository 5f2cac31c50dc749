#pragma once

#include <QByteArray>

// gzip (RFC 1952) through zlib, for answers sent with "Content-Encoding: gzip".
class Gzip
{
public:
    // The bytes as one gzip member; throws std::runtime_error if zlib fails.
    static QByteArray compress(const QByteArray &plain);
    // Whether an Accept-Encoding header value admits gzip ("gzip" or "*" without q=0).
    static bool accepted(const QByteArray &acceptEncoding);
};
