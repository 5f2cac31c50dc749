/*
 * Keeps at most one simdjson parser per thread: take() moves it out and leaves the slot empty, and
 * giveBack() fills an empty slot unless the parser's capacity exceeds largestKept.
 */
#include "service/JsonParserCache.h"

#include <simdjson.h>

namespace {

std::unique_ptr<simdjson::dom::parser>& kept()
{
    thread_local std::unique_ptr<simdjson::dom::parser> parser;
    return parser;
}

} // namespace

std::unique_ptr<simdjson::dom::parser> JsonParserCache::take()
{
    if (std::unique_ptr<simdjson::dom::parser> parser = std::move(kept()))
        return parser;
    return std::make_unique<simdjson::dom::parser>();
}

void JsonParserCache::giveBack(std::unique_ptr<simdjson::dom::parser> parser)
{
    if (!parser || parser->capacity() > largestKept || kept())
        return;
    kept() = std::move(parser);
}
