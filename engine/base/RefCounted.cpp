#include "engine/base/RefCounted.h"

#include <cassert>

#include "engine/base/ReleasePool.h"

namespace engine {

RefCounted::~RefCounted() = default;

void RefCounted::retain() {
    assert(references_ > 0 && "retain of a destroyed object");
    ++references_;
}

void RefCounted::release() {
    assert(references_ > 0 && "release of a destroyed object");
    if (--references_ == 0) delete this;
}

RefCounted* RefCounted::autorelease() {
    ReleasePool::instance().add(this);
    return this;
}

ReleasePool& ReleasePool::instance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(RefCounted* object) { pending_.push_back(object); }

void ReleasePool::drain() {
    // Releasing may destroy objects whose destructors queue more releases: take the list
    // first so those wait for the next drain.
    std::vector<RefCounted*> draining;
    draining.swap(pending_);
    for (RefCounted* object : draining) object->release();
}

bool ReleasePool::contains(const RefCounted* object) const {
    for (const RefCounted* pending : pending_)
        if (pending == object) return true;
    return false;
}

}  // namespace engine
