#pragma once

#include <mutex>
#include <vector>

namespace engine {

// A thread-safe list of things the engine did instead of showing them to a person (messages,
// opened addresses) in a run without a desktop, kept so tests and logs can read them back.
template <typename Entry>
class RecordLog {
public:
    // Adds an entry at the end.
    void add(Entry entry) {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back(std::move(entry));
    }
    // A copy of every entry, oldest first.
    std::vector<Entry> entries() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_;
    }
    // Forgets every entry.
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace engine
