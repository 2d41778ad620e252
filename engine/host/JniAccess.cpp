/*
 * Finds static Java methods and calls them with checked arguments. findStaticMethod takes the
 * calling thread's environment from currentEnv, then the class from a shared cache, then the
 * method id; the call functions compare the arguments with the signature, make the call and clear
 * what it threw before using the result. The VM pointer and the class cache are shared by all
 * threads, while the attachment record belongs to one thread. A VM must be recorded first, or each
 * lookup comes back empty.
 */
#include "engine/host/JniAccess.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>

#include "engine/base/Log.h"
#include "engine/host/Utf16.h"

namespace engine::jni {
namespace {

// One version serves the library's load answer, GetEnv and attaching, so the three cannot
// disagree.
constexpr jint neededVersion = JNI_VERSION_1_6;

std::atomic<JavaVM*> javaVM{nullptr};

// Global references to the classes found so far, by name.
struct ClassCache {
    std::mutex mutex;
    std::map<std::string, jclass> classes;
};

ClassCache& classCache() {
    static ClassCache cache;
    return cache;
}

// Detaches, when the thread ends, a thread that `currentEnv` attached.
struct ThreadAttachment {
    // Stays null on a thread that something else attached, such as one of Java's own; such a
    // thread is not ours to detach.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local ThreadAttachment threadAttachment;

JNIEnv* attachCurrentThread(JavaVM* vm) {
    JavaVMAttachArgs arguments{neededVersion, const_cast<char*>("engine-native"), nullptr};
    JNIEnv* env = nullptr;
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the desktop JDK's as void**, hence the
    // two forms.
    jint status = vm->AttachCurrentThread(&env, &arguments);
#else
    jint status = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &arguments);
#endif
    if (status != JNI_OK) {
        log("JNI: cannot attach a thread to the Java VM (%d)", static_cast<int>(status));
        return nullptr;
    }
    // Set only after success, so a failed attach leaves nothing to detach. Touching this
    // thread_local also makes its destructor run when the thread ends.
    threadAttachment.vm = vm;
    return env;
}

std::string describe(const StaticMethod& method) {
    return method.className + "." + method.methodName + method.signature;
}

// The class as a global reference, found once; null (the lookup's exception cleared) when absent.
// The lock is not held while the VM looks the class up: loading it may run Java code that
// comes back here.
jclass findClass(JNIEnv* env, const std::string& className) {
    ClassCache& cache = classCache();
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        auto found = cache.classes.find(className);
        if (found != cache.classes.end()) return found->second;
    }
    jclass local = env->FindClass(className.c_str());
    if (!local) {
        // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until
        // it is cleared.
        env->ExceptionClear();
        return nullptr;
    }
    // A local reference is good only on this thread and for a limited time, so the cache needs a
    // global one.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) return nullptr;
    std::lock_guard<std::mutex> lock(cache.mutex);
    auto [entry, added] = cache.classes.emplace(className, global);
    // Another thread found it meanwhile: keep the first reference.
    if (!added) env->DeleteGlobalRef(global);
    return entry->second;
}

// The text of a thrown object (its toString), without letting a second exception escape.
std::string describeThrowable(JNIEnv* env, jthrowable thrown) {
    std::string text = "an exception";
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (toString) {
        auto string = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // toString may itself throw, so the check comes before the text is read; on failure the
        // fallback text stays.
        if (!env->ExceptionCheck() && string) text = toUtf8(env, string);
        if (string) env->DeleteLocalRef(string);
    }
    env->ExceptionClear();
    env->DeleteLocalRef(type);
    return text;
}

// Whether a call with these arguments and this result descriptor may go ahead.
bool mayCall(const StaticMethod& method, const JniArguments& arguments, const char* result) {
    if (!method.env || !method.classRef || !method.methodId) return false;
    // The descriptor is rebuilt from what the caller really passed and must match character for
    // character. An int and a text with a boolean result give "(ILjava/lang/String;)Z"; against a
    // signature ending in V the call is skipped.
    std::string asCalled = "(" + arguments.descriptor() + ")" + result;
    if (asCalled != method.signature) {
        log("JNI: %s called as %s; skipped", describe(method).c_str(), asCalled.c_str());
        return false;
    }
    // False when a Java string could not be made: its place holds null, which the method must not
    // receive as if it were the text.
    return arguments.isComplete();
}

}  // namespace

void setJavaVM(JavaVM* vm) {
    JavaVM* previous = javaVM.exchange(vm);
    // Recording the same VM again keeps the classes found so far.
    if (previous == vm) return;
    // References of another VM mean nothing to this one.
    ClassCache& cache = classCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.classes.clear();
}

JavaVM* getJavaVM() { return javaVM.load(); }

jint onLibraryLoad(JavaVM* vm) {
    setJavaVM(vm);
    return neededVersion;
}

JNIEnv* currentEnv() {
    JavaVM* vm = getJavaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    // GetEnv tells an attached thread from a detached one. Only the detached case is mended here;
    // another status, such as an unsupported version, gives null.
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), neededVersion);
    if (status == JNI_OK) return env;
    if (status == JNI_EDETACHED) return attachCurrentThread(vm);
    log("JNI: the Java VM refused an environment (%d)", static_cast<int>(status));
    return nullptr;
}

std::optional<StaticMethod> findStaticMethod(const std::string& className, const std::string& methodName,
                                             const std::string& signature) {
    StaticMethod method{nullptr, nullptr, nullptr, className, methodName, signature};
    method.env = currentEnv();
    if (!method.env) {
        // Without a host (the desktop) every call of a method would say the same: say it once.
        static std::mutex reportedMutex;
        static std::set<std::string> reported;
        std::string what = describe(method);
        std::lock_guard<std::mutex> lock(reportedMutex);
        // insert reports true only for a new entry. The key includes the signature, so two
        // overloads of one method get a line each.
        if (reported.insert(what).second) log("JNI: no Java VM; %s is missing", what.c_str());
        return std::nullopt;
    }
    // An empty name skips the VM's lookup and is reported like an absent class.
    method.classRef = className.empty() ? nullptr : findClass(method.env, className);
    if (!method.classRef) {
        log("JNI: class \"%s\" not found; its method %s%s is missing", className.c_str(), methodName.c_str(),
            signature.c_str());
        return std::nullopt;
    }
    method.methodId = method.env->GetStaticMethodID(method.classRef, methodName.c_str(), signature.c_str());
    if (!method.methodId) {
        // A missing method leaves an exception pending too, which would otherwise disturb the
        // thread's next JNI call.
        method.env->ExceptionClear();
        log("JNI: static method %s not found", describe(method).c_str());
        return std::nullopt;
    }
    return method;
}

void callVoidWith(const StaticMethod& method, const JniArguments& arguments) {
    if (!mayCall(method, arguments, "V")) return;
    method.env->CallStaticVoidMethodA(method.classRef, method.methodId, arguments.values());
    clearPendingException(method.env, describe(method));
}

bool callBoolWith(const StaticMethod& method, const JniArguments& arguments) {
    if (!mayCall(method, arguments, "Z")) return false;
    jboolean result = method.env->CallStaticBooleanMethodA(method.classRef, method.methodId, arguments.values());
    // The result means nothing once the method has thrown, so it is looked at only after this
    // check. The int and float calls below follow the same order.
    if (clearPendingException(method.env, describe(method))) return false;
    return result != JNI_FALSE;
}

int callIntWith(const StaticMethod& method, const JniArguments& arguments) {
    if (!mayCall(method, arguments, "I")) return 0;
    jint result = method.env->CallStaticIntMethodA(method.classRef, method.methodId, arguments.values());
    if (clearPendingException(method.env, describe(method))) return 0;
    return static_cast<int>(result);
}

float callFloatWith(const StaticMethod& method, const JniArguments& arguments) {
    if (!mayCall(method, arguments, "F")) return 0.0f;
    jfloat result = method.env->CallStaticFloatMethodA(method.classRef, method.methodId, arguments.values());
    if (clearPendingException(method.env, describe(method))) return 0.0f;
    return static_cast<float>(result);
}

std::string callStringWith(const StaticMethod& method, const JniArguments& arguments) {
    if (!mayCall(method, arguments, "Ljava/lang/String;")) return std::string();
    jobject result = method.env->CallStaticObjectMethodA(method.classRef, method.methodId, arguments.values());
    std::string text;
    if (!clearPendingException(method.env, describe(method))) text = toUtf8(method.env, static_cast<jstring>(result));
    // Deleted at once: on a thread attached from native code, no return to Java would free local
    // references, and they would pile up with each call.
    if (result) method.env->DeleteLocalRef(result);
    return text;
}

jstring newJavaString(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    std::u16string units = utf8ToUtf16(text);
    // The length counts UTF-16 units, not characters or bytes: U+1F600 is four bytes in UTF-8 and
    // two units here.
    jstring string = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!string) clearPendingException(env, "making a Java string");
    return string;
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!env || !text) return std::string();
    // The buffer is sized in UTF-16 units, and GetStringRegion copies into it, so there is nothing
    // to release afterwards.
    std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

bool clearPendingException(JNIEnv* env, const std::string& context) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the description, which calls toString through JNI and may not do so with an
    // exception pending. The reference taken above keeps the thrown object reachable.
    env->ExceptionClear();
    log("JNI: %s threw %s", context.c_str(), describeThrowable(env, thrown).c_str());
    env->DeleteLocalRef(thrown);
    return true;
}

}  // namespace engine::jni
