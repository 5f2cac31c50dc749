#pragma once

#include <cstddef>
#include <string_view>

// Where one request ends in the bytes read from a connection: its head, then a
// body announced by Content-Length or sent in chunks. The waiting room uses it to
// read a whole request before a worker sees it, so a client that announces a body
// and sends it slowly (or never) holds no worker, and a body announced larger than
// the limit is refused at once, a chunked one as soon as its chunk sizes add up
// beyond it. It only finds the request's end; httplib reads the request itself.
class RequestFraming
{
public:
    enum class Outcome { NeedMore, Complete, TooLarge, Malformed };

    explicit RequestFraming(size_t maxBody = 0)
        : m_maxBody(maxBody)
    {}

    // Examines the bytes read so far, which hold at least the complete head; resumes where the
    // last call stopped, so a body arriving in many pieces is scanned once.
    Outcome examine(std::string_view bytes);
    // Valid once the head was examined.
    size_t headEnd() const { return m_headEnd; }
    bool expectsContinue() const { return m_expectsContinue; }
    // Where the "Expect" line of the head starts and how long it is (length 0: there is none).
    size_t expectLine() const { return m_expectLine; }
    size_t expectLineLength() const { return m_expectLineLength; }
    // Just past the request, once Complete.
    size_t end() const { return m_end; }

private:
    Outcome readHead(std::string_view bytes);
    Outcome scanChunks(std::string_view bytes);

    size_t m_maxBody;
    bool m_headRead = false;
    size_t m_headEnd = 0;
    bool m_chunked = false;
    size_t m_length = 0;
    bool m_expectsContinue = false;
    size_t m_expectLine = 0;
    size_t m_expectLineLength = 0;
    // Chunked bodies: where the next chunk's size line starts, the sizes so far, and whether the
    // last chunk was seen (trailer lines follow, up to an empty one).
    size_t m_scan = 0;
    size_t m_declared = 0;
    bool m_inTrailers = false;
    size_t m_end = 0;
};
