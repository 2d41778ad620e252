// The native methods of the host's Java class "cn/quillbay/toolkit/FunctionLibrary". The host
// calls them on a thread of its own; each only passes its report to the platform facade, which
// hands the work to the main thread.
#include <jni.h>

#include "foundation/CAndroidIosDelegate.h"
#include "foundation/CPlatformDelegate.h"

// A banner advert shows.
extern "C" JNIEXPORT void JNICALL Java_cn_quillbay_toolkit_FunctionLibrary_onBannerShow(JNIEnv*, jclass) {
    ensureSingleton<CAndroidIosDelegate>();
    CPlatformDelegate::getInstance()->onBannerShow();
}

// A video advert has ended.
extern "C" JNIEXPORT void JNICALL Java_cn_quillbay_toolkit_FunctionLibrary_onVedioAdEnd(JNIEnv*, jclass) {
    ensureSingleton<CAndroidIosDelegate>();
    CPlatformDelegate::getInstance()->doVedioPlayCallBack();
}
