/*
 * Turns requests into calls of static methods on the host's Java class. Each method picks a
 * CJavaHelper wrapper by its result and argument kinds, and the wrapper supplies the JNI
 * signature, so the C++ types, the wrapper and the Java declaration have to change together. The
 * Java names are strings matched at run time, odd spellings included, so a mismatch appears only
 * when the call is made. The last two methods run the other way and hand host reports to
 * CPlatformDelegate.
 */
#include "foundation/CAndroidIosDelegate.h"

#include "foundation/CJavaHelper.h"
#include "foundation/CPlatformDelegate.h"

namespace {

using Missing = CJavaHelper::MissingMethod;

// The helper that knows the host class; made with an empty class path when nobody made it yet.
CJavaHelper* java() { return ensureSingleton<CJavaHelper>(); }

}  // namespace

void CAndroidIosDelegate::doAlert(const std::string& text) { java()->callStaticVoidStringFunction("alert", text); }

void CAndroidIosDelegate::showAppWall() { java()->callStaticVoidVoidFunction("showAppWall"); }

void CAndroidIosDelegate::doRate() { java()->callStaticVoidVoidFunction("doRate"); }

void CAndroidIosDelegate::doShowInterstitialAd() { java()->callStaticVoidBoolFunction("doShowFullAd", true); }

bool CAndroidIosDelegate::canShowVedioAd() { return java()->callStaticBoolVoidFunction("canShowVedioAd"); }

void CAndroidIosDelegate::doShowVedioAd() { java()->callStaticVoidVoidFunction("doShowVedioAd"); }

void CAndroidIosDelegate::doRequestFullAd() { java()->callStaticVoidVoidFunction("doRequestFullAd"); }

// False also comes from a host that lacks the method, so code that waits for true would wait
// forever there.
bool CAndroidIosDelegate::isFullAdFinished() { return java()->callStaticBoolVoidFunction("isFullAdFinished"); }

// The Java name differs from the C++ one; the string is what counts for the lookup.
void CAndroidIosDelegate::setBannerIsAtTop(bool atTop) { java()->callStaticVoidBoolFunction("setBannerIsTop", atTop); }

void CAndroidIosDelegate::setBannerVisible(bool visible) {
    java()->callStaticVoidBoolFunction("setBannerVisible", visible);
}

void CAndroidIosDelegate::setHalfBannerAdVisiable(bool visible) {
    java()->callStaticVoidBoolFunction("setHalfBannerAdVisiable", visible);
}

float CAndroidIosDelegate::getBannerHeight() { return java()->callStaticFloatVoidFunction("getBannerHeight"); }

void CAndroidIosDelegate::doEventByName(const std::string& name) {
    java()->callStaticVoidStringFunction("doEventByName", name);
}

void CAndroidIosDelegate::doEventVaule(const std::string& name, int value) {
    java()->callStaticVoidString_IntFunction("doEventVaule", name, value);
}

void CAndroidIosDelegate::doEventPageStart(const std::string& name) {
    java()->callStaticVoidStringFunction("doEventPageStart", name);
}

void CAndroidIosDelegate::doEventPageEnd(const std::string& name) {
    java()->callStaticVoidStringFunction("doEventPageEnd", name);
}

void CAndroidIosDelegate::doOpenStoreUrl(const std::string& url) {
    java()->callStaticVoidStringFunction("doOpenStoreUrl", url);
}

void CAndroidIosDelegate::doSendEmail() { java()->callStaticVoidVoidFunction("doSendEmail"); }

// Two texts with a boolean result have no wrapper, so the signature is written out here: two
// String arguments, then Z for boolean.
bool CAndroidIosDelegate::doCopyPictureToPhoto(const std::string& path, const std::string& name) {
    return java()->callStatic<bool>("copyToPhoto", "(Ljava/lang/String;Ljava/lang/String;)Z", Missing::Skip, path,
                                    name);
}

void CAndroidIosDelegate::doHorizontalAlignment(int value) {
    java()->callStaticVoidIntFunction("setHorizontalAlignment", value);
}

void CAndroidIosDelegate::doShake(int strength) { java()->callStaticVoidIntFunction("doShake", strength); }

// All three arguments have the same type, so swapping two would still match the signature and
// raise no error.
void CAndroidIosDelegate::doShareImage(const std::string& a, const std::string& b, const std::string& c) {
    java()->callStaticVoidString3Function("doShareImage", a, b, c);
}

std::string CAndroidIosDelegate::doGetInstalledGames() {
    return java()->callStaticStringVoidFunction("GetInstallApps");
}

// An empty result may mean a missing method or one that threw, so callers need their own default.
std::string CAndroidIosDelegate::getOnlineParam(const std::string& key) {
    return java()->callStaticString_StringFunction("GetOnlineParam", key);
}

std::string CAndroidIosDelegate::getDeviceIdentify() {
    return java()->callStaticStringVoidFunction("GetDeviceIdentify");
}

// Nothing here switches threads; the facade gets the report on the thread of the caller.
void CAndroidIosDelegate::onBannerShow() { CPlatformDelegate::getInstance()->onBannerShow(); }

void CAndroidIosDelegate::onVedioAdEnd() { CPlatformDelegate::getInstance()->doVedioPlayCallBack(); }
