#pragma once

#include <string>

#include "promotion/IMsgHandler.h"

// The member-function type a reply handler calls on its owner.
template <typename T>
struct CHandlerFunction {
    using HandlerFun = void (T::*)(const std::string&);
};

// A reply handler that calls one member function of its owner with the body. The owner is not
// owned; it must unregister the handler before it goes.
template <typename T>
class CMsgHandler : public IMsgHandler {
public:
    CMsgHandler(T* owner, typename CHandlerFunction<T>::HandlerFun function) : owner_(owner), function_(function) {}

    void dealWith(const std::string& body) override { (owner_->*function_)(body); }

private:
    T* owner_;
    typename CHandlerFunction<T>::HandlerFun function_;
};
