#pragma once

#include <functional>
#include <string>

#include "engine/base/RefCounted.h"
#include "engine/text/TextAlignment.h"

namespace engine {
class CallFunction;
}

// The game's only door to the host application: adverts, the banner, analytics events, the
// rating and store pages, the feedback e-mail, sharing, the photo album, the installed apps and
// shaking. Requests go on to the bridge `CAndroidIosDelegate`; a host that lacks a method makes
// the request do nothing, and queries then give false, 0 or an empty string.
//
// The facade keeps what the game needs to know about the banner, and takes the host's two
// reports (a banner shows, a video advert ended) from the JNI entries on a host thread. Those
// two only hand their work to the main thread's queue; everything else runs on the main thread.
class CPlatformDelegate : public engine::RefCounted {
public:
    // The facade, made on the first call and kept until the process ends; making it points the
    // bridge at the host class "cn/quillbay/toolkit/FunctionLibrary".
    static CPlatformDelegate* getInstance();

    ~CPlatformDelegate() override;

    // The action run on the main thread after the host reports a banner (retained; may be null).
    virtual engine::CallFunction* getBannerShowCall() const;
    virtual void setBannerShowCall(engine::CallFunction* action);
    // The action run just before the rating page is requested (retained; may be null).
    virtual engine::CallFunction* getRateTouchCallBack() const;
    virtual void setRateTouchCallBack(engine::CallFunction* action);

    // --- Adverts ---------------------------------------------------------------------------
    // Shows a full-screen advert.
    void doShowInterstitialAd();
    // Preloads one full-screen advert.
    void doRequestFullAd();
    // Asks for the banner to show or hide, and remembers the wish.
    void setBannerVisible(bool visible);
    // Places the banner at the top or the bottom, and remembers where.
    void setBannerIsAtTop(bool atTop);
    // The banner's height in screen pixels; 0 when the host cannot tell.
    float getBannerHeight();
    // Shows or hides the half-size banner.
    void setHalfBannerAdVisiable(bool visible);
    // Whether a video advert is ready.
    bool getCanPlayVedio();
    // Shows a video advert.
    void doShowVedioAd();
    // True once the host has reported a banner; never cleared.
    bool getIsBannerShow() const { return m_isBannerShow; }
    // The placement and visibility the game last asked for, whatever the host did.
    bool getBannerIsAtTop() const { return m_bannerIsAtTop; }
    bool getBannerIsVisible() const { return m_bannerIsVisible; }

    // --- Pages, analytics and sharing --------------------------------------------------------
    // Runs the rate action when set, then opens the rating page.
    void doRate();
    // Analytics: an event, an event with a number, the start and end of a page.
    void doEventByName(const std::string& name);
    void doEventVaule(const std::string& name, int value);
    void doEventPageStart(const std::string& name);
    void doEventPageEnd(const std::string& name);
    // Opens a store page.
    void doOpenStoreUrl(const std::string& url);
    // Opens the feedback e-mail.
    void doSendEmail();
    // Shares a picture with two texts.
    void doShareImage(const std::string& path, const std::string& text, const std::string& extra);
    // Copies a saved picture into the photo album; true when the host did.
    bool doCopyPictureToPhoto(const std::string& path, const std::string& name);
    // Shows the host's wall of apps; a host alert with a text.
    void showAppWall();
    void doAlert(const std::string& text);
    // Passes a horizontal alignment to the host as its number.
    void doSetHorizontalAlignment(engine::HorizontalAlignment alignment);
    // An online parameter by key, and the device's identifier; empty when the host cannot tell.
    std::string getOnlineParam(const std::string& key);
    std::string getDeviceIdentify();

    // --- Installed apps ------------------------------------------------------------------------
    // The installed packages whose entry contains `filter`, joined by ",": the host lists one
    // "package;details" entry per app, separated by ","; "null" when none matches.
    std::string getInstalledGames(const std::string& filter);
    // The host's installed-apps list unchanged; empty when the host cannot tell.
    std::string getInstallAppPackages();

    // --- Shaking -------------------------------------------------------------------------------
    // Vibrates the device with the strength, only while shaking is enabled.
    void doShake(int strength);
    // Reads "EnableShake" from the settings store on every call.
    bool getEnableShake() const;
    // Enables or disables shaking and writes "EnableShake".
    void setEnableShake(bool flag);

    // --- The host's reports ----------------------------------------------------------------
    // A banner shows (any thread): on the main thread the banner flag is set and the hand-over
    // `_BannerShowcCall` is armed for 0.1 s later; reports within that time share one hand-over.
    void onBannerShow();
    // The hand-over: posts "BannerShow" and "BannerShow2", hides the banner again when the game
    // wants none, then runs the banner action. Runs once per armed schedule.
    void _BannerShowcCall(float dt);
    // The callback for the end of a video advert; an empty one does nothing.
    void setVedioPlayEnd_callBack(std::function<void()> callback);
    // A video advert ended (any thread): the callback runs on the main thread.
    void doVedioPlayCallBack();
    // The same two reports for a thread on which no instance may be made or touched (the
    // host's JNI entries): they only queue the work, which finds the facade on the main thread.
    static void postBannerShow();
    static void postVedioAdEnd();

    // --- Kept for the host's other platforms; they do nothing here ---------------------------
    void doShowMoreGames() {}
    void doPlaySound(const std::string&) {}
    void doSetAdBorderVisible(bool) {}
    void doCallVoid_VoidFunctions(const std::string&) {}
    void doCallVoid_StrFunctions(const std::string&, const std::string&) {}
    void doCallVoid_StrIntFunctions(const std::string&, const std::string&, int) {}
    void doCallVoid_StrFloatFunctions(const std::string&, const std::string&, float) {}

private:
    CPlatformDelegate();

    // Queues work for the main thread; dropped with a log line when no director runs.
    static void runOnMainThread(const char* what, std::function<void()> work);
    // The banner report's main-thread half.
    void armBannerHandOver();

    engine::CallFunction* m_bannerShowCall = nullptr;
    engine::CallFunction* m_rateTouchCallBack = nullptr;
    bool m_isBannerShow = false;
    bool m_bannerIsAtTop = true;
    bool m_bannerIsVisible = true;
    bool m_enableShake = false;
    std::function<void()> m_vedioPlayEndCallBack;
};
