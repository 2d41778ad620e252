#pragma once

namespace engine {

// Finishes a `create` factory: hands a freshly made object to the release pool when its
// initialisation succeeded, and destroys it otherwise, so a failed factory returns null.
template <typename T>
T* autoreleasedIfInitialised(T* object, bool initialised) {
    if (!initialised) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
