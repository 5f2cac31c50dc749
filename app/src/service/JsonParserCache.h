#pragma once

#include <cstddef>
#include <memory>

namespace simdjson::dom {
class parser;
}

// simdjson parsers kept from one answer to the next. A parser's buffers are sized to the answer
// and, made anew, cost more than the parse itself (fresh pages for several times the answer's
// bytes); one parser per thread is kept once done and handed to that thread's next answer.
// An answer read while another one's parser is still in use gets a parser of its own.
class JsonParserCache
{
public:
    // The thread's kept parser, or a new one.
    static std::unique_ptr<simdjson::dom::parser> take();
    // Keeps `parser` for the thread's next answer, unless one is kept already or its buffers are
    // larger than any list answer should need (they are freed then).
    static void giveBack(std::unique_ptr<simdjson::dom::parser> parser);

    // The parser reads this many bytes past an answer's end: bytes with that much spare capacity
    // are parsed where they are, others are copied first.
    static constexpr std::ptrdiff_t readAhead = 64;

    // Answers up to this size leave their parser kept.
    static constexpr size_t largestKept = size_t(48) << 20;
};
