/*
 * Finds static Java methods by name and signature and calls them. The wrappers fix the signature
 * and what happens when the method is missing, then leave the work to the callStatic template in
 * the header. Each call goes through findHostMethod with the current class path and nothing is
 * kept here between calls, so a newly set path applies from the next call on.
 */
#include "foundation/CJavaHelper.h"

#include "engine/base/Log.h"
#include "engine/host/MessageBox.h"

namespace {

constexpr const char* missingMethodText = "function not exist!";

}  // namespace

std::optional<engine::jni::StaticMethod> CJavaHelper::findHostMethod(const std::string& method,
                                                                     const std::string& signature,
                                                                     MissingMethod missing) const {
    // The JNI access logs why a lookup failed (no VM, no class, no method); an empty class path
    // is the state before the platform facade exists.
    std::optional<engine::jni::StaticMethod> found = engine::jni::findStaticMethod(m_classPath, method, signature);
    // The message box does not change the outcome: the caller still gets an empty optional and
    // skips the call.
    if (!found && missing == MissingMethod::ShowMessage) engine::showMessageBox(missingMethodText, method);
    return found;
}

void CJavaHelper::callStaticVoidVoidFunction(const std::string& method) const {
    callStatic<void>(method, "()V", MissingMethod::Skip);
}

bool CJavaHelper::callStaticBoolVoidFunction(const std::string& method) const {
    return callStatic<bool>(method, "()Z", MissingMethod::Skip);
}

std::string CJavaHelper::callStaticStringVoidFunction(const std::string& method) const {
    return callStatic<std::string>(method, "()Ljava/lang/String;", MissingMethod::Skip);
}

void CJavaHelper::callStaticVoidStringFunction(const std::string& method, const std::string& s) const {
    callStatic<void>(method, "(Ljava/lang/String;)V", MissingMethod::Skip, s);
}

void CJavaHelper::callStaticVoidString3Function(const std::string& method, const std::string& a, const std::string& b,
                                                const std::string& c) const {
    callStatic<void>(method, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", MissingMethod::Skip, a, b, c);
}

float CJavaHelper::callStaticFloatVoidFunction(const std::string& method) const {
    return callStatic<float>(method, "()F", MissingMethod::Skip);
}

void CJavaHelper::callStaticVoidBoolFunction(const std::string& method, bool flag) const {
    callStatic<void>(method, "(Z)V", MissingMethod::Skip, flag);
}

void CJavaHelper::callStaticVoidIntFunction(const std::string& method, int value) const {
    // Integer arguments go with ShowMessage, while the bool and text-only wrappers skip a missing
    // method silently.
    callStatic<void>(method, "(I)V", MissingMethod::ShowMessage, value);
}

std::string CJavaHelper::callStaticString_StringFunction(const std::string& method, const std::string& s) const {
    // The steps of callStatic are repeated here so that the log line falls between a successful
    // lookup and the call; a missing method returns before it.
    std::optional<engine::jni::StaticMethod> found =
        findHostMethod(method, "(Ljava/lang/String;)Ljava/lang/String;", MissingMethod::Skip);
    if (!found) return std::string();
    engine::log("callStaticString_StringFunction");
    return engine::jni::callString(*found, s);
}

void CJavaHelper::callStaticVoidString_IntFunction(const std::string& method, const std::string& s, int value) const {
    callStatic<void>(method, "(Ljava/lang/String;I)V", MissingMethod::ShowMessage, s, value);
}
