#pragma once

#include "records/RecordObject.h"
#include "records/Student.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

// The "data" list of a list answer, parsed once from the answer's UTF-8 bytes by a validating
// parser and kept in the parser's own buffers until it is read into records. A member list of
// tens of thousands of objects is never built as a QJsonObject tree: its members are read
// straight from those buffers into Students.
class AnswerDataList
{
public:
    struct Parsed
    {
        QJsonObject rest;                           // every top-level member except a "data" list
        std::shared_ptr<const AnswerDataList> data; // the "data" list; null when there is none
    };
    // The answer's bytes read as a JSON object. nullopt when the bytes are anything else (not
    // UTF-8, not JSON, not an object, nested deeper than any answer is, a byte order mark): the
    // caller then reads them the QJsonDocument way, which also words the reason.
    static std::optional<Parsed> parse(const QByteArray& body);

    ~AnswerDataList();
    AnswerDataList(const AnswerDataList&) = delete;
    AnswerDataList& operator=(const AnswerDataList&) = delete;

    qsizetype size() const;
    // The same lists, texts and errors as ServiceAnswer's readers give for a "data" list.
    QList<QJsonObject> objects() const;
    QJsonObject firstObject() const;
    QList<Student> students() const;
    // Hands every object of the list, in order, to `read` (after checking that all are objects).
    void forEachObject(const std::function<void(const RecordObject&)>& read) const;

private:
    struct Parser;
    AnswerDataList();
    std::unique_ptr<Parser> m_parser;
};
