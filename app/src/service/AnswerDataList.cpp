#include "service/AnswerDataList.h"

#include "records/JsonFields.h"
#include "records/SharedTextBuffer.h"
#include "service/JsonParserCache.h"
#include "service/ServiceError.h"

#include <QJsonArray>

#include <simdjson.h>

#include <array>
#include <string_view>
#include <vector>

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Deeper than any answer of the service; a deeper document is left to the QJsonDocument path,
// which has its own limit and words the error.
constexpr size_t kMaxDepth = 256;

const QString& dataKey()
{
    static const QString key = QStringLiteral("data");
    return key;
}

QString textOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QJsonValue::Type kindOf(element_type type)
{
    switch (type) {
    case element_type::ARRAY: return QJsonValue::Array;
    case element_type::OBJECT: return QJsonValue::Object;
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE: return QJsonValue::Double;
    case element_type::STRING: return QJsonValue::String;
    case element_type::BOOL: return QJsonValue::Bool;
    case element_type::NULL_VALUE: return QJsonValue::Null;
    }
    return QJsonValue::Undefined;
}

QJsonObject toObject(simdjson::dom::object object);

// The value QJsonDocument gives for the same text: integers that fit 64 signed bits stay
// integers, every other number is a double.
QJsonValue toValue(element value)
{
    switch (value.type()) {
    case element_type::ARRAY: {
        QJsonArray array;
        for (element item : simdjson::dom::array(value))
            array.append(toValue(item));
        return array;
    }
    case element_type::OBJECT: return toObject(simdjson::dom::object(value));
    case element_type::INT64: return QJsonValue(qint64(int64_t(value)));
    case element_type::UINT64: return QJsonValue(double(uint64_t(value)));
    case element_type::DOUBLE: return QJsonValue(double(value));
    case element_type::STRING: return textOf(std::string_view(value));
    case element_type::BOOL: return QJsonValue(bool(value));
    case element_type::NULL_VALUE: return QJsonValue(QJsonValue::Null);
    }
    return {};
}

// A key given twice keeps its last value, as in QJsonDocument.
QJsonObject toObject(simdjson::dom::object object)
{
    QJsonObject result;
    for (const simdjson::dom::key_value_pair field : object)
        result.insert(textOf(field.key), toValue(field.value));
    return result;
}

} // namespace

struct AnswerDataList::Parser
{
    Parser()
        : parser(JsonParserCache::take())
    {}
    ~Parser() { JsonParserCache::giveBack(std::move(parser)); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    std::unique_ptr<simdjson::dom::parser> parser;
    simdjson::dom::array data;
    qsizetype bodySize = 0;
};

AnswerDataList::AnswerDataList()
    : m_parser(std::make_unique<Parser>())
{}

AnswerDataList::~AnswerDataList() = default;

std::optional<AnswerDataList::Parsed> AnswerDataList::parse(const QByteArray& body)
{
    // The whole-object reading treats U+FEFF (a byte order mark) in its own way, at the start
    // and inside texts alike; the service never sends one, so such bytes are left to it.
    // (std::string_view's search skips along the first byte with memchr: many times faster on an
    // answer of megabytes than QByteArray::contains.)
    if (body.isEmpty()
        || std::string_view(body.constData(), size_t(body.size())).find("\xEF\xBB\xBF") != std::string_view::npos)
        return std::nullopt;
    std::shared_ptr<AnswerDataList> list(new AnswerDataList);
    simdjson::dom::parser& parser = *list->m_parser->parser;
    list->m_parser->bodySize = body.size();
    // A kept parser keeps its buffers when they are large enough already.
    if (parser.capacity() < size_t(body.size()) || parser.max_depth() != kMaxDepth) {
        if (parser.allocate(size_t(body.size()), kMaxDepth) != simdjson::SUCCESS)
            return std::nullopt;
    }
    // The parser reads up to SIMDJSON_PADDING bytes past the end: the bytes are copied unless the
    // array already owns that much room.
    static_assert(JsonParserCache::readAhead >= qsizetype(simdjson::SIMDJSON_PADDING));
    const bool copy = body.capacity() - body.size() < JsonParserCache::readAhead;
    element root;
    if (parser.parse(body.constData(), size_t(body.size()), copy).get(root) != simdjson::SUCCESS)
        return std::nullopt;
    simdjson::dom::object object;
    if (root.get_object().get(object) != simdjson::SUCCESS)
        return std::nullopt;

    Parsed parsed;
    bool hasList = false;
    for (const simdjson::dom::key_value_pair field : object) {
        if (field.key == "data" && field.value.is_array()) {
            list->m_parser->data = simdjson::dom::array(field.value);
            parsed.rest.remove(dataKey());
            hasList = true;
            continue;
        }
        if (field.key == "data")
            hasList = false;
        parsed.rest.insert(textOf(field.key), toValue(field.value));
    }
    if (hasList)
        parsed.data = std::move(list);
    return parsed;
}

qsizetype AnswerDataList::size() const
{
    return qsizetype(m_parser->data.size());
}

namespace {

void requireObjects(simdjson::dom::array data)
{
    for (element item : data) {
        if (!item.is_object())
            throw ServiceError(QStringLiteral("The answer's \"data\" holds a value that is not an object"));
    }
}

} // namespace

QList<QJsonObject> AnswerDataList::objects() const
{
    requireObjects(m_parser->data);
    QList<QJsonObject> list;
    list.reserve(size());
    for (element item : m_parser->data)
        list.append(toObject(simdjson::dom::object(item)));
    return list;
}

QJsonObject AnswerDataList::firstObject() const
{
    if (size() == 0)
        throw ServiceError(QStringLiteral("The answer's \"data\" list is empty"));
    const element first = m_parser->data.at(0).value_unsafe();
    if (!first.is_object())
        throw ServiceError(QStringLiteral("The answer's \"data\" holds a value that is not an object"));
    return toObject(simdjson::dom::object(first));
}

namespace {

// One object of the list, its fields gathered once so that each key the reader asks for is one
// pass over a few views; its strings go into the list's shared text buffer.
class ParsedRecordObject final : public RecordObject
{
public:
    explicit ParsedRecordObject(SharedTextBuffer& texts)
        : m_texts(texts)
    {}

    void read(simdjson::dom::object object)
    {
        m_fields.clear();
        for (const simdjson::dom::key_value_pair field : object)
            m_fields.push_back(field);
    }

    QJsonValue value(QLatin1StringView key) const override
    {
        const simdjson::dom::key_value_pair* found = find(key);
        return found ? toValue(found->value) : QJsonValue(QJsonValue::Undefined);
    }

    std::optional<QString> string(QLatin1StringView key) const override
    {
        const simdjson::dom::key_value_pair* found = find(key);
        if (!found)
            return std::nullopt;
        const element_type type = found->value.type();
        if (type == element_type::STRING)
            return m_texts.fromUtf8(std::string_view(found->value));
        if (type != element_type::NULL_VALUE)
            JsonFields::refuseKind(key, kindOf(type));
        return std::nullopt;
    }

private:
    // The last field under `key` (a key given twice keeps its last value).
    const simdjson::dom::key_value_pair* find(QLatin1StringView key) const
    {
        const std::string_view wanted(key.data(), size_t(key.size()));
        for (auto field = m_fields.rbegin(); field != m_fields.rend(); ++field) {
            if (field->key == wanted)
                return &*field;
        }
        return nullptr;
    }

    SharedTextBuffer& m_texts;
    std::vector<simdjson::dom::key_value_pair> m_fields;
};

} // namespace

void AnswerDataList::forEachObject(const std::function<void(const RecordObject&)>& read) const
{
    requireObjects(m_parser->data);
    // Every text of the list in one buffer, as for members.
    SharedTextBuffer texts(m_parser->bodySize);
    ParsedRecordObject object(texts);
    for (element item : m_parser->data) {
        object.read(simdjson::dom::object(item));
        read(object);
    }
}

QList<Student> AnswerDataList::students() const
{
    requireObjects(m_parser->data);
    // Every text of the list in one buffer: a text is no larger in UTF-16 code units than its UTF-8
    // bytes, and its quotes leave room for the terminator.
    SharedTextBuffer texts(m_parser->bodySize);
    QList<Student> list;
    list.reserve(size());
    // The member key found at each place of the previous object: the objects of one answer give
    // their keys in one order, whichever it is, so each key is then found at the first try.
    std::array<int, 2 * Student::fieldCount> keyAtPlace{};
    for (element item : m_parser->data) {
        Student& student = list.emplace_back(); // filled where it stays
        // The kind of the last value under each key, judged once the object is read: a key given
        // twice keeps its last value, and the first ill-typed key in reading order is named.
        std::array<QJsonValue::Type, Student::fieldCount> kinds;
        kinds.fill(QJsonValue::Undefined);
        size_t place = 0;
        for (const simdjson::dom::key_value_pair field : simdjson::dom::object(item)) {
            const QByteArrayView key(field.key.data(), qsizetype(field.key.size()));
            const bool remembered = place < keyAtPlace.size();
            const int index = Student::fieldIndex(key, remembered ? keyAtPlace[place] : 0);
            if (remembered)
                keyAtPlace[place] = index;
            ++place;
            if (index < 0)
                continue;
            const element_type type = field.value.type();
            kinds[index] = kindOf(type);
            if (type == element_type::STRING)
                student.*Student::fieldAt(index) = texts.fromUtf8(std::string_view(field.value));
            else
                student.*Student::fieldAt(index) = QString();
        }
        for (int index = 0; index < Student::fieldCount; ++index) {
            const QJsonValue::Type kind = kinds[index];
            if (kind != QJsonValue::String && kind != QJsonValue::Null && kind != QJsonValue::Undefined)
                Student::refuseKind(index, kind);
        }
    }
    return list;
}
