#pragma once

#include <QJsonValue>
#include <QString>

#include <variant>

// A box key: an unsigned 32-bit integer or a text of at most 255 UTF-8 bytes.
// Keys sort integers first (numerically), then texts by character code.
class BoxKey
{
public:
    BoxKey(quint32 number)
        : m_key(number)
    {}
    BoxKey(const QString& text)
        : m_key(text)
    {}

    bool isInt() const { return std::holds_alternative<quint32>(m_key); }
    bool isText() const { return !isInt(); }
    quint32 toInt() const { return isInt() ? std::get<quint32>(m_key) : 0; }
    QString toText() const { return isText() ? std::get<QString>(m_key) : QString(); }
    QJsonValue toJson() const;
    QString toDisplayString() const;

    friend bool operator==(const BoxKey& a, const BoxKey& b) { return a.m_key == b.m_key; }
    friend bool operator<(const BoxKey& a, const BoxKey& b);

private:
    std::variant<quint32, QString> m_key;
};
