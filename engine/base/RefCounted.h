#pragma once

#include <cstdint>

namespace engine {

// Base of every engine object that is shared by reference counting.
//
// A new object starts with one reference owned by its creator. `autorelease` hands that
// reference to the release pool, which drops it once the current frame is over; `create`
// factories return objects in that state, so whoever wants to keep one must `retain` it.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted();

    // Adds one reference.
    void retain();
    // Drops one reference; the object deletes itself when the last one goes.
    void release();
    // Queues one release for the end of the frame and returns the object.
    RefCounted* autorelease();
    // The number of references held now (the pool's pending one included).
    unsigned referenceCount() const { return references_; }

private:
    unsigned references_ = 1;
};

// Keeps an object alive for a scope: retains on construction, releases on destruction.
// The engine wraps every callback it makes in one, so a callee may drop its last owner.
class KeepAlive {
public:
    explicit KeepAlive(RefCounted* object) : object_(object) {
        if (object_) object_->retain();
    }
    ~KeepAlive() {
        if (object_) object_->release();
    }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    RefCounted* object_;
};

// Sets a retained pointer member: retains the new value, releases the old one.
template <typename T>
void assignRetained(T*& slot, T* value) {
    if (slot == value) return;
    if (value) value->retain();
    T* old = slot;
    slot = value;
    if (old) old->release();
}

// A retained pointer that releases what it holds when it goes.
template <typename T>
class Retained {
public:
    Retained() = default;
    explicit Retained(T* value) { assignRetained(ptr_, value); }
    Retained(const Retained& other) { assignRetained(ptr_, other.ptr_); }
    Retained& operator=(const Retained& other) {
        assignRetained(ptr_, other.ptr_);
        return *this;
    }
    Retained& operator=(T* value) {
        assignRetained(ptr_, value);
        return *this;
    }
    ~Retained() { assignRetained(ptr_, static_cast<T*>(nullptr)); }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

private:
    T* ptr_ = nullptr;
};

}  // namespace engine
