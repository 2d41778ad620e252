#pragma once

#include <vector>

namespace engine {

class RefCounted;

// The pool of pending releases that `RefCounted::autorelease` fills and the director drains
// once per frame, after drawing. Objects queued while the pool drains wait for the next drain.
class ReleasePool {
public:
    static ReleasePool& instance();

    void add(RefCounted* object);
    // Releases everything queued so far, once per queueing.
    void drain();
    // True when the object has a pending release here.
    bool contains(const RefCounted* object) const;
    std::size_t size() const { return pending_.size(); }

private:
    std::vector<RefCounted*> pending_;
};

}  // namespace engine
