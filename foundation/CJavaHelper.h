#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "engine/host/JniAccess.h"
#include "foundation/CSingleton.h"

// The class path of the host application's Java class, and calls of its static methods by
// name and signature through the engine's JNI access.
//
// A call whose class or method cannot be found is skipped and yields the failure result of its
// kind: false, 0, or an empty string. A host method that throws yields the same, and its
// exception is logged and cleared by the engine's call, so the next call finds the thread clean.
// Calls run on the caller's thread; the class path is set once, at start-up.
class CJavaHelper : public CSingleton<CJavaHelper> {
public:
    // What a call does when its host method does not exist.
    enum class MissingMethod {
        Skip,         // nothing but the JNI access's own log line
        ShowMessage,  // the message box "function not exist!" titled with the method name
    };

    // Starts with an empty class path, with which every call is skipped.
    CJavaHelper() = default;

    // The host class in JNI form, such as "cn/quillbay/toolkit/FunctionLibrary".
    const std::string& getClassPath() const { return m_classPath; }
    void setClassPath(const std::string& classPath) { m_classPath = classPath; }

    // Calls the host's static method with the given JNI signature and arguments (bool, int,
    // float or text); Result is void, bool, float or std::string and must fit the signature.
    template <typename Result, typename... Args>
    Result callStatic(const std::string& method, const std::string& signature, MissingMethod missing,
                      const Args&... args) const;

    // Calls a method of signature "()V".
    void callStaticVoidVoidFunction(const std::string& method) const;
    // Calls a method of signature "()Z".
    bool callStaticBoolVoidFunction(const std::string& method) const;
    // Calls a method of signature "()Ljava/lang/String;".
    std::string callStaticStringVoidFunction(const std::string& method) const;
    // Calls a method of signature "(Ljava/lang/String;)V".
    void callStaticVoidStringFunction(const std::string& method, const std::string& s) const;
    // Calls a method of signature "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V".
    void callStaticVoidString3Function(const std::string& method, const std::string& a, const std::string& b,
                                       const std::string& c) const;
    // Calls a method of signature "()F".
    float callStaticFloatVoidFunction(const std::string& method) const;
    // Calls a method of signature "(Z)V".
    void callStaticVoidBoolFunction(const std::string& method, bool flag) const;
    // Calls a method of signature "(I)V"; a missing method shows the message box.
    void callStaticVoidIntFunction(const std::string& method, int value) const;
    // Calls a method of signature "(Ljava/lang/String;)Ljava/lang/String;", logging its own name
    // just before the call.
    std::string callStaticString_StringFunction(const std::string& method, const std::string& s) const;
    // Calls a method of signature "(Ljava/lang/String;I)V"; a missing method shows the message box.
    void callStaticVoidString_IntFunction(const std::string& method, const std::string& s, int value) const;

private:
    // The method in the host class, or nothing (with the message box when asked for).
    std::optional<engine::jni::StaticMethod> findHostMethod(const std::string& method, const std::string& signature,
                                                            MissingMethod missing) const;

    std::string m_classPath;
};

template <typename Result, typename... Args>
Result CJavaHelper::callStatic(const std::string& method, const std::string& signature, MissingMethod missing,
                               const Args&... args) const {
    std::optional<engine::jni::StaticMethod> found = findHostMethod(method, signature, missing);
    if (!found) return Result();
    if constexpr (std::is_void_v<Result>) {
        engine::jni::callVoid(*found, args...);
    } else if constexpr (std::is_same_v<Result, bool>) {
        return engine::jni::callBool(*found, args...);
    } else if constexpr (std::is_same_v<Result, float>) {
        return engine::jni::callFloat(*found, args...);
    } else {
        static_assert(std::is_same_v<Result, std::string>, "host calls return void, bool, float or a string");
        return engine::jni::callString(*found, args...);
    }
}
