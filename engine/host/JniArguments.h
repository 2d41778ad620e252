#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace engine::jni {

// The arguments of one JNI call, converted to JNI values, with the parameter part of the
// signature they fit (so a call can refuse a method whose signature does not match). Strings
// become new Java strings that are deleted again with the arguments.
//
// Supported: bool (Z), int (I), float (F) and text (Ljava/lang/String;) as std::string or a
// zero-terminated character string.
class JniArguments {
public:
    template <typename... Args>
    explicit JniArguments(JNIEnv* env, const Args&... args) : env_(env) {
        (add(args), ...);
    }
    ~JniArguments();
    JniArguments(const JniArguments&) = delete;
    JniArguments& operator=(const JniArguments&) = delete;

    // The parameter descriptors in order, such as "ZLjava/lang/String;".
    const std::string& descriptor() const { return descriptor_; }
    // The values, for the Call...MethodA functions.
    const jvalue* values() const { return values_.empty() ? &none_ : values_.data(); }
    // False when a Java string could not be made; the call must then be skipped.
    bool isComplete() const { return complete_; }

private:
    void add(bool value);
    void add(int value);
    void add(float value);
    void add(const std::string& text);
    void add(const char* text);

    JNIEnv* env_;
    std::vector<jvalue> values_;
    std::vector<jobject> localRefs_;
    std::string descriptor_;
    bool complete_ = true;
    jvalue none_{};
};

}  // namespace engine::jni
