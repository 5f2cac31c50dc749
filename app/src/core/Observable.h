#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

// A value that tells its viewers when it is set. A viewer subscribes with a context object and is
// dropped automatically once that object is gone, so screens never have to unsubscribe.
template <typename T>
class Observable
{
public:
    explicit Observable(T initial = T{})
        : m_value(std::move(initial))
    {}

    const T& value() const { return m_value; }
    operator const T&() const { return m_value; }

    // Every set notifies, even with an equal value: a viewer redraws on each set.
    void set(T value)
    {
        m_value = std::move(value);
        auto listeners = m_listeners; // a listener may subscribe while we notify
        for (auto& [context, callback] : listeners)
            if (context)
                callback(m_value);
        std::erase_if(m_listeners, [](const auto& l) { return l.first.isNull(); });
    }

    // Calls `callback` with the current value now and on every later set, while `context` lives.
    void subscribe(QObject* context, std::function<void(const T&)> callback)
    {
        callback(m_value);
        m_listeners.emplace_back(QPointer<QObject>(context), std::move(callback));
    }

private:
    T m_value;
    std::vector<std::pair<QPointer<QObject>, std::function<void(const T&)>>> m_listeners;
};
