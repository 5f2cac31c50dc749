/*
 * Finds where one HTTP request ends in a buffer that grows between calls. examine reads the head
 * once, taking Content-Length, Transfer-Encoding and Expect from it. It then either waits until
 * the announced length follows the head, or walks the chunk size lines. m_scan, m_declared and
 * m_inTrailers persist between calls, so each call resumes where the last one stopped. Bytes past
 * the request are never looked at.
 */
#include "RequestFraming.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

// The longest chunk size line (with extensions) or trailer line taken.
constexpr size_t maxLineLength = 4096;

// Also drops a trailing CR, so lines split at '\n' lose the CR of "\r\n".
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Compares ASCII case-insensitively; it is used for header names and for the values "chunked" and
// "100-continue".
bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

} // namespace

RequestFraming::Outcome RequestFraming::examine(std::string_view bytes)
{
    if (!m_headRead) {
        const Outcome head = readHead(bytes);
        // NeedMore from readHead means the head was accepted; Malformed or TooLarge ends the
        // request at once.
        if (head != Outcome::NeedMore)
            return head;
    }
    if (m_chunked)
        return scanChunks(bytes);
    // For example, with the head ending at 120 and a length of 30, the request is Complete once
    // 150 bytes are there, and end() is 150.
    if (bytes.size() < m_headEnd + m_length)
        return Outcome::NeedMore;
    m_end = m_headEnd + m_length;
    return Outcome::Complete;
}

RequestFraming::Outcome RequestFraming::readHead(std::string_view bytes)
{
    const size_t crlf = bytes.find("\r\n\r\n");
    const size_t lf = bytes.find("\n\n");
    // The caller passes at least a whole head, so no blank line at all means the head is
    // malformed.
    if (crlf == std::string_view::npos && lf == std::string_view::npos)
        return Outcome::Malformed;
    // Whichever separator comes first wins: "\r\n\r\n" at 100 gives 104, "\n\n" at 80 gives 82.
    m_headEnd = crlf < lf ? crlf + 4 : lf + 2;
    m_headRead = true;

    bool hasLength = false;
    bool hasEncoding = false;
    const std::string_view head = bytes.substr(0, m_headEnd);
    size_t line = head.find('\n');
    // Starts after the first newline, skipping the request line, and stops once a newline is the
    // head's last byte.
    while (line != std::string_view::npos && line + 1 < head.size()) {
        const size_t start = line + 1;
        line = head.find('\n', start);
        const std::string_view text = head.substr(start, (line == std::string_view::npos ? head.size() : line) - start);
        const size_t colon = text.find(':');
        // Lines without a colon, such as the blank terminator, are skipped.
        if (colon == std::string_view::npos)
            continue;
        const std::string_view name = trimmed(text.substr(0, colon));
        const std::string_view value = trimmed(text.substr(colon + 1));
        // Only the first Content-Length counts; later ones are ignored.
        if (sameName(name, "Content-Length") && !hasLength) {
            hasLength = true;
            unsigned long long length = 0;
            // from_chars takes no sign or spaces, and an empty value is an error, so either gives
            // Malformed.
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (error != std::errc() || end != value.data() + value.size()) {
                // Digits too many for a number are a length beyond any limit.
                if (error == std::errc::result_out_of_range)
                    return Outcome::TooLarge;
                return Outcome::Malformed;
            }
            // With the default limit of 0, any positive length is TooLarge.
            if (length > m_maxBody)
                return Outcome::TooLarge;
            m_length = size_t(length);
        } else if (sameName(name, "Transfer-Encoding")) {
            // Only "chunked" says where the body ends; anything else would be read until the
            // connection closes.
            if (hasEncoding || !sameName(value, "chunked"))
                return Outcome::Malformed;
            hasEncoding = true;
            m_chunked = true;
        } else if (sameName(name, "Expect")) {
            // A later Expect line replaces an earlier one; its length includes the newline, so
            // "Expect: 100-continue\r\n" spans 22 bytes.
            m_expectsContinue = sameName(value, "100-continue");
            m_expectLine = start;
            m_expectLineLength = (line == std::string_view::npos ? head.size() : line + 1) - start;
        }
    }
    // With chunked encoding, any Content-Length is dropped and scanning starts right after the
    // head.
    if (m_chunked) {
        m_length = 0;
        m_scan = m_headEnd;
    }
    return Outcome::NeedMore;
}

RequestFraming::Outcome RequestFraming::scanChunks(std::string_view bytes)
{
    for (;;) {
        const size_t lineEnd = bytes.find('\n', m_scan);
        if (lineEnd == std::string_view::npos)
            return bytes.size() - m_scan > maxLineLength ? Outcome::Malformed : Outcome::NeedMore;
        if (lineEnd - m_scan > maxLineLength)
            return Outcome::Malformed;
        const std::string_view line = bytes.substr(m_scan, lineEnd - m_scan);
        if (m_inTrailers) {
            m_scan = lineEnd + 1;
            // The empty line after the trailers ends the request, and end() points just past it.
            if (trimmed(line).empty()) {
                m_end = m_scan;
                return Outcome::Complete;
            }
            continue;
        }
        // Extensions after ';' are dropped; the size is hexadecimal.
        const std::string_view sizeText = trimmed(line.substr(0, line.find(';')));
        unsigned long long size = 0;
        const auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size, 16);
        // Too many hex digits for the number type are treated as beyond the limit.
        if (error == std::errc::result_out_of_range)
            return Outcome::TooLarge;
        if (error != std::errc() || end != sizeText.data() + sizeText.size())
            return Outcome::Malformed;
        // Subtracting from the limit avoids overflowing m_declared + size; m_declared never
        // exceeds m_maxBody.
        if (size > m_maxBody - m_declared)
            return Outcome::TooLarge;
        // The zero-size chunk ends the data; trailer lines follow, up to an empty one.
        if (size == 0) {
            m_inTrailers = true;
            m_scan = lineEnd + 1;
            continue;
        }
        const size_t dataStart = lineEnd + 1;
        // For example, a size line "1a" ending at 200 puts 26 data bytes at 201 to 226 and CRLF at
        // 227 and 228, so 229 bytes are needed and the next scan starts at 229.
        if (bytes.size() < dataStart + size + 2)
            return Outcome::NeedMore;
        // The data must be followed by exactly CRLF; a bare LF is Malformed.
        if (bytes.substr(dataStart + size, 2) != "\r\n")
            return Outcome::Malformed;
        m_declared += size_t(size);
        m_scan = dataStart + size + 2;
    }
}
