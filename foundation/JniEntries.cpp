// The native methods of the host's Java class "cn/quillbay/toolkit/FunctionLibrary". The host
// calls them on a thread of its own, where no singleton may be made or touched: each only
// queues its report, and the platform facade (made on first use, on the main thread) acts on
// it at the next tick.
#include <jni.h>

#include "foundation/CPlatformDelegate.h"

// A banner advert shows.
extern "C" JNIEXPORT void JNICALL Java_cn_quillbay_toolkit_FunctionLibrary_onBannerShow(JNIEnv*, jclass) {
    CPlatformDelegate::postBannerShow();
}

// A video advert has ended.
extern "C" JNIEXPORT void JNICALL Java_cn_quillbay_toolkit_FunctionLibrary_onVedioAdEnd(JNIEnv*, jclass) {
    CPlatformDelegate::postVedioAdEnd();
}
