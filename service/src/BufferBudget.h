#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

// The bytes the service may hold at once for clients that send or read slowly:
// request bodies still arriving and answers still going out. A client whose
// bytes would go beyond it is refused (or cut off) instead of growing memory.
class BufferBudget
{
public:
    explicit BufferBudget(size_t limit)
        : m_limit(limit)
    {}
    BufferBudget(const BufferBudget&) = delete;
    BufferBudget& operator=(const BufferBudget&) = delete;

    // The part of the budget one connection holds; given back when it goes.
    class Share
    {
    public:
        Share() = default;
        explicit Share(BufferBudget* budget)
            : m_budget(budget)
        {}
        Share(Share&& other) noexcept
            : m_budget(std::exchange(other.m_budget, nullptr))
            , m_bytes(std::exchange(other.m_bytes, 0))
        {}
        Share& operator=(Share&& other) noexcept
        {
            if (this != &other) {
                reset();
                m_budget = std::exchange(other.m_budget, nullptr);
                m_bytes = std::exchange(other.m_bytes, 0);
            }
            return *this;
        }
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;
        ~Share() { reset(); }

        // Holds the share at (at least) bytes; false when the budget has no room for that.
        bool holdAtLeast(size_t bytes)
        {
            if (bytes <= m_bytes)
                return true;
            if (!m_budget || !m_budget->take(bytes - m_bytes))
                return false;
            m_bytes = bytes;
            return true;
        }
        void reset()
        {
            if (m_budget && m_bytes > 0)
                m_budget->m_used.fetch_sub(m_bytes);
            m_bytes = 0;
        }
        size_t bytes() const { return m_bytes; }
        bool bound() const { return m_budget != nullptr; }

    private:
        BufferBudget* m_budget = nullptr;
        size_t m_bytes = 0;
    };

    Share share() { return Share(this); }
    size_t used() const { return m_used.load(); }
    size_t limit() const { return m_limit; }

private:
    bool take(size_t bytes)
    {
        size_t used = m_used.load();
        do {
            if (used + bytes > m_limit)
                return false;
        } while (!m_used.compare_exchange_weak(used, used + bytes));
        return true;
    }

    const size_t m_limit;
    std::atomic<size_t> m_used{0};
};
