// The native methods of the engine's Java classes, the part of the host glue the Java VM binds
// by name when the game's native library is loaded:
//
//     package cn.quillbay.engine;
//     class EngineActivity {  // the host's activity
//         native int[] nativeContextAttributes();
//     }
//     class EngineView {      // the host's GL view; every method on its GL thread
//         native void nativeSurfaceCreated(int width, int height);
//         native void nativeSurfaceChanged(int width, int height);
//         native boolean nativeDrawFrame(long frameTimeNanos);  // System.nanoTime()
//         native void nativeTouchBegan(int id, float x, float y);
//         native void nativeTouchesMoved(int[] ids, float[] xs, float[] ys);
//         native void nativeTouchEnded(int id, float x, float y);
//         native void nativeTouchesCancelled(int[] ids, float[] xs, float[] ys);
//         native boolean nativeKeyPressed(int keyCode);
//         native void nativePause();
//         native void nativeResume();
//     }
//
// Each entry hands over to the engine's host glue (HostGlue.h), which says which thread each
// runs on.
#include <jni.h>

#include <algorithm>
#include <vector>

#include "engine/glue/HostGlue.h"

namespace {

using engine::HostGlue;

// The fingers of a Java event that carries several: ids with their points, as many as all
// three arrays hold.
template <typename Each>
void forEachFinger(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys, Each each) {
    if (!ids || !xs || !ys) return;
    jsize count = std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
    if (count <= 0) return;
    std::vector<jint> fingerIds(static_cast<std::size_t>(count));
    std::vector<jfloat> fingerXs(fingerIds.size()), fingerYs(fingerIds.size());
    env->GetIntArrayRegion(ids, 0, count, fingerIds.data());
    env->GetFloatArrayRegion(xs, 0, count, fingerXs.data());
    env->GetFloatArrayRegion(ys, 0, count, fingerYs.data());
    for (std::size_t i = 0; i < fingerIds.size(); ++i) each(fingerIds[i], fingerXs[i], fingerYs[i]);
}

}  // namespace

extern "C" {

JNIEXPORT jintArray JNICALL Java_cn_quillbay_engine_EngineActivity_nativeContextAttributes(JNIEnv* env,
                                                                                           jobject activity) {
    std::array<int, 6> attributes = HostGlue::instance().contextAttributes(env, activity);
    jintArray result = env->NewIntArray(static_cast<jsize>(attributes.size()));
    if (!result) return nullptr;  // the VM is out of memory and has thrown
    std::array<jint, 6> values{};
    std::copy(attributes.begin(), attributes.end(), values.begin());
    env->SetIntArrayRegion(result, 0, static_cast<jsize>(values.size()), values.data());
    return result;
}

JNIEXPORT void JNICALL Java_cn_quillbay_engine_EngineView_nativeSurfaceCreated(JNIEnv*, jobject, jint width,
                                                                               jint height) {
    HostGlue::instance().surfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_cn_quillbay_engine_EngineView_nativeSurfaceChanged(JNIEnv*, jobject, jint width,
                                                                               jint height) {
    HostGlue::instance().surfaceChanged(width, height);
}

JNIEXPORT jboolean JNICALL Java_cn_quillbay_engine_EngineView_nativeDrawFrame(JNIEnv*, jobject, jlong frameTimeNanos) {
    return HostGlue::instance().drawFrame(frameTimeNanos) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_cn_quillbay_engine_EngineView_nativeTouchBegan(JNIEnv*, jobject, jint id, jfloat x,
                                                                           jfloat y) {
    HostGlue::instance().touchBegan(id, x, y);
}

JNIEXPORT void JNICALL Java_cn_quillbay_engine_EngineView_nativeTouchesMoved(JNIEnv* env, jobject, jintArray ids,
                                                                             jfloatArray xs, jfloatArray ys) {
    forEachFinger(env, ids, xs, ys, [](int id, float x, float y) { HostGlue::instance().touchMoved(id, x, y); });
}

JNIEXPORT void JNICALL Java_cn_quillbay_engine_EngineView_nativeTouchEnded(JNIEnv*, jobject, jint id, jfloat x,
                                                                           jfloat y) {
    HostGlue::instance().touchEnded(id, x, y);
}

JNIEXPORT void JNICALL Java_cn_quillbay_engine_EngineView_nativeTouchesCancelled(JNIEnv* env, jobject, jintArray ids,
                                                                                 jfloatArray xs, jfloatArray ys) {
    forEachFinger(env, ids, xs, ys, [](int id, float x, float y) { HostGlue::instance().touchCancelled(id, x, y); });
}

JNIEXPORT jboolean JNICALL Java_cn_quillbay_engine_EngineView_nativeKeyPressed(JNIEnv*, jobject, jint keyCode) {
    return HostGlue::instance().keyPressed(keyCode) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_cn_quillbay_engine_EngineView_nativePause(JNIEnv*, jobject) {
    HostGlue::instance().pause();
}

JNIEXPORT void JNICALL Java_cn_quillbay_engine_EngineView_nativeResume(JNIEnv*, jobject) {
    HostGlue::instance().resume();
}

}  // extern "C"
