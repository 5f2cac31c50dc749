/*
 * Splits a recorded multipart/form-data body into parts for tests to inspect. It takes the
 * boundary from the content type and walks the body from one delimiter to the next. For each part
 * it reads the header lines for the field name, file name and content type, and keeps whatever
 * follows the blank line as the part's body.
 */
#pragma once

// Splits a recorded multipart/form-data body into its parts, in order, the way the service's
// form reader sees them: enough to check field order, values and the file part.

#include <QByteArray>
#include <QList>
#include <QString>

struct MemberMultipartPart
{
    QString name;
    QString fileName; // empty for a text field
    QByteArray contentType;
    QByteArray body;
    bool isFile = false;
};

// Returns an empty list when the content type names no boundary. The walk stops at the closing
// delimiter (the delimiter followed by "--") or when no further delimiter is found, so a body cut
// short yields only the parts before the cut.
inline QList<MemberMultipartPart> splitMultipart(const QByteArray& contentType, const QByteArray& body)
{
    QList<MemberMultipartPart> parts;
    const qsizetype b = contentType.indexOf("boundary=");
    if (b < 0)
        return parts;
    QByteArray boundary = contentType.mid(b + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        qsizetype start = pos + delimiter.size();
        if (body.mid(start, 2) == "--")
            break;
        start += 2; // CRLF
        // The search includes the CRLF before the delimiter, so that line break is not counted in
        // the part's body.
        const qsizetype next = body.indexOf("\r\n" + delimiter, start);
        if (next < 0)
            break;
        const QByteArray part = body.mid(start, next - start);
        const qsizetype split = part.indexOf("\r\n\r\n");
        const QByteArray head = part.left(split);
        MemberMultipartPart p;
        p.body = part.mid(split + 4);
        for (const QByteArray& line : head.split('\n')) {
            const QByteArray l = line.trimmed();
            // The header name is matched after lowercasing, so Content-Disposition in any case is
            // recognised; 6 and 10 below are the lengths of name=" and filename=".
            if (l.toLower().startsWith("content-disposition:")) {
                const qsizetype n = l.indexOf("name=\"");
                if (n >= 0)
                    p.name = QString::fromUtf8(l.mid(n + 6, l.indexOf('"', n + 6) - n - 6));
                const qsizetype f = l.indexOf("filename=\"");
                if (f >= 0) {
                    p.isFile = true;
                    p.fileName = QString::fromUtf8(l.mid(f + 10, l.indexOf('"', f + 10) - f - 10));
                }
            } else if (l.toLower().startsWith("content-type:")) {
                // 13 is the length of "content-type:", and the rest is trimmed of the space after
                // the colon.
                p.contentType = l.mid(13).trimmed();
            }
        }
        parts.append(p);
        // Skipping the CRLF leaves pos on the next delimiter, where the loop expects to find it.
        pos = next + 2;
    }
    return parts;
}
