#pragma once

#include <deque>
#include <mutex>
#include <utility>

namespace SystemLog {

/// A first-in first-out queue without a limit, for any number of threads.
template <class Item>
class MsgQueue
{
public:
    void push(Item item)
    {
        const std::lock_guard lock(m_mutex);
        m_items.push_back(std::move(item));
    }

    /// False when the queue is empty.
    bool pop(Item& item)
    {
        const std::lock_guard lock(m_mutex);
        if (m_items.empty())
            return false;
        item = std::move(m_items.front());
        m_items.pop_front();
        return true;
    }

    std::deque<Item> takeAll()
    {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_items, {});
    }

    std::size_t size() const
    {
        const std::lock_guard lock(m_mutex);
        return m_items.size();
    }

private:
    mutable std::mutex m_mutex;
    std::deque<Item> m_items;
};

} // namespace SystemLog
