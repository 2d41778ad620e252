/*
 * Converts each argument to a jvalue and appends its type code in the same step, so values and
 * descriptor keep the same order: true and "hi" give "ZLjava/lang/String;".
 */
#include "engine/host/JniArguments.h"

#include "engine/host/JniAccess.h"

namespace engine::jni {

JniArguments::~JniArguments() {
    // With a null environment no string is made, so this list is empty and env_ is not used.
    for (jobject ref : localRefs_) env_->DeleteLocalRef(ref);
}

void JniArguments::add(bool value) {
    jvalue v;
    v.z = value ? JNI_TRUE : JNI_FALSE;
    values_.push_back(v);
    descriptor_ += "Z";
}

void JniArguments::add(int value) {
    jvalue v;
    v.i = static_cast<jint>(value);
    values_.push_back(v);
    descriptor_ += "I";
}

void JniArguments::add(float value) {
    jvalue v;
    v.f = static_cast<jfloat>(value);
    values_.push_back(v);
    descriptor_ += "F";
}

void JniArguments::add(const std::string& text) {
    jstring string = newJavaString(env_, text);
    if (string)
        localRefs_.push_back(string);
    else
        complete_ = false;
    jvalue v;
    // A failed string still takes its place as null, keeping values and descriptor in step.
    v.l = string;
    values_.push_back(v);
    descriptor_ += "Ljava/lang/String;";
}

// Null text is passed as an empty Java string.
void JniArguments::add(const char* text) { add(std::string(text ? text : "")); }

}  // namespace engine::jni
