#pragma once

// One lazily created instance of a class T that derives from CSingleton<T>.
//
// The instance lives in `m_this`, which the users fill themselves: when it is null they create
// a T with new and store it there. The constructor clears `m_this`, so it stays null while T is
// being built (and if building fails); the destructor clears it again, so `m_this` is non-null
// only for a fully built object that a user stored. Whoever deletes the instance owns it.
template <typename T>
class CSingleton {
public:
    // The instance, or null before the first user stored one.
    static T* m_this;

protected:
    CSingleton() { m_this = nullptr; }
    ~CSingleton() { m_this = nullptr; }
    CSingleton(const CSingleton&) = delete;
    CSingleton& operator=(const CSingleton&) = delete;
};

template <typename T>
T* CSingleton<T>::m_this = nullptr;

// The get-or-create step every user of a CSingleton class takes: builds a T with new when
// `m_this` is null, stores it there and returns it. Main thread only, as the instances are.
template <typename T>
T* ensureSingleton() {
    if (!CSingleton<T>::m_this) {
        T* created = new T();
        CSingleton<T>::m_this = created;
    }
    return CSingleton<T>::m_this;
}
