#pragma once

#include <string>

#include "foundation/CSingleton.h"

// The per-platform bridge under the platform facade: one method for each static method of the
// host application's Java class, called by its fixed name and signature through `CJavaHelper`.
//
// A host that lacks a method makes its call do nothing; queries then give false, 0 or an empty
// string. A missing "doShake" or "setHorizontalAlignment" shows the message box "function not
// exist!" titled with the method name. The bridge has no state; it runs on its caller's thread.
class CAndroidIosDelegate : public CSingleton<CAndroidIosDelegate> {
public:
    CAndroidIosDelegate() = default;

    // "alert": a host alert with the text.
    void doAlert(const std::string& text);
    // "showAppWall": the host's wall of apps.
    void showAppWall();
    // "doRate": the store's rating page.
    void doRate();
    // "doShowFullAd" with true: a full-screen advert.
    void doShowInterstitialAd();
    // "canShowVedioAd": whether a video advert is ready.
    bool canShowVedioAd();
    // "doShowVedioAd": shows a video advert.
    void doShowVedioAd();
    // "doRequestFullAd": preloads a full-screen advert.
    void doRequestFullAd();
    // "isFullAdFinished": whether the last full-screen advert has closed.
    bool isFullAdFinished();
    // "setBannerIsTop": places the banner at the top or the bottom.
    void setBannerIsAtTop(bool atTop);
    // "setBannerVisible": shows or hides the banner.
    void setBannerVisible(bool visible);
    // "setHalfBannerAdVisiable": shows or hides the half-size banner.
    void setHalfBannerAdVisiable(bool visible);
    // "getBannerHeight": the banner's height in screen pixels.
    float getBannerHeight();
    // "doEventByName": an analytics event.
    void doEventByName(const std::string& name);
    // "doEventVaule": an analytics event with a number; a missing method shows the message box.
    void doEventVaule(const std::string& name, int value);
    // "doEventPageStart" and "doEventPageEnd": page analytics.
    void doEventPageStart(const std::string& name);
    void doEventPageEnd(const std::string& name);
    // "doOpenStoreUrl": opens a store page.
    void doOpenStoreUrl(const std::string& url);
    // "doSendEmail": opens the feedback e-mail.
    void doSendEmail();
    // "copyToPhoto": copies a saved picture into the photo album; true when the host did.
    bool doCopyPictureToPhoto(const std::string& path, const std::string& name);
    // "setHorizontalAlignment": a number; a missing method shows the message box.
    void doHorizontalAlignment(int value);
    // "doShake": vibrates the device; a missing method shows the message box.
    void doShake(int strength);
    // "doShareImage": shares a picture, with the three texts in this order.
    void doShareImage(const std::string& a, const std::string& b, const std::string& c);
    // "GetInstallApps": the host's list of installed apps, as the host writes it.
    std::string doGetInstalledGames();
    // "GetOnlineParam": an online parameter by key.
    std::string getOnlineParam(const std::string& key);
    // "GetDeviceIdentify": the device's identifier.
    std::string getDeviceIdentify();

    // The host's two reports, passed on to the platform facade (the JNI entries call the facade
    // directly).
    void onBannerShow();
    void onVedioAdEnd();
};
