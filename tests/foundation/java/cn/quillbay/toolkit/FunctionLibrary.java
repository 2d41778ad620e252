package cn.quillbay.toolkit;

import java.util.ArrayList;
import java.util.List;

// Our stand-in for the host application's class, with every static method the game may call.
// Each records its name and arguments so a test can read back what arrived; a few controls let
// a test set the replies, make one method throw, and have a thread of Java's own call the two
// native entries, as the host does.
public final class FunctionLibrary {
    private static final List<String> calls = new ArrayList<>();
    private static String installedApps = "";
    private static float bannerHeight = 0;
    private static String throwingMethod = "";

    private FunctionLibrary() {}

    // Records one call: the method name, then each argument after a space.
    private static synchronized void record(String method, Object... arguments) {
        StringBuilder call = new StringBuilder(method);
        for (Object argument : arguments) call.append(' ').append(argument);
        calls.add(call.toString());
        if (method.equals(throwingMethod)) throw new IllegalStateException(method + " failed on purpose");
    }

    // --- The host methods ------------------------------------------------------------------
    public static void alert(String text) { record("alert", text); }
    public static void showAppWall() { record("showAppWall"); }
    public static void doRate() { record("doRate"); }
    public static void doShowFullAd(boolean show) { record("doShowFullAd", show); }
    public static boolean canShowVedioAd() {
        record("canShowVedioAd");
        return true;
    }
    public static void doShowVedioAd() { record("doShowVedioAd"); }
    public static void doRequestFullAd() { record("doRequestFullAd"); }
    public static boolean isFullAdFinished() {
        record("isFullAdFinished");
        return true;
    }
    public static void setBannerIsTop(boolean top) { record("setBannerIsTop", top); }
    public static void setBannerVisible(boolean visible) { record("setBannerVisible", visible); }
    public static void setHalfBannerAdVisiable(boolean visible) { record("setHalfBannerAdVisiable", visible); }
    public static float getBannerHeight() {
        record("getBannerHeight");
        return bannerHeight;
    }
    public static void doEventByName(String name) { record("doEventByName", name); }
    public static void doEventVaule(String name, int value) { record("doEventVaule", name, value); }
    public static void doEventPageStart(String name) { record("doEventPageStart", name); }
    public static void doEventPageEnd(String name) { record("doEventPageEnd", name); }
    public static void doOpenStoreUrl(String url) { record("doOpenStoreUrl", url); }
    public static void doSendEmail() { record("doSendEmail"); }
    public static boolean copyToPhoto(String path, String name) {
        record("copyToPhoto", path, name);
        return !path.isEmpty();
    }
    public static void setHorizontalAlignment(int alignment) { record("setHorizontalAlignment", alignment); }
    public static void doShake(int strength) { record("doShake", strength); }
    public static void doShareImage(String path, String text, String extra) {
        record("doShareImage", path, text, extra);
    }
    public static String GetInstallApps() {
        record("GetInstallApps");
        return installedApps;
    }
    public static String GetOnlineParam(String key) {
        record("GetOnlineParam", key);
        return "value of " + key;
    }
    public static String GetDeviceIdentify() {
        record("GetDeviceIdentify");
        return "device-7";
    }

    // The entries the game's library implements.
    public static native void onBannerShow();
    public static native void onVedioAdEnd();

    // --- Controls for the tests -----------------------------------------------------------
    // Everything recorded so far, one call a line, then forgets it.
    public static synchronized String takeCalls() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined;
    }
    public static void setInstalledApps(String apps) { installedApps = apps; }
    public static void setBannerHeight(float height) { bannerHeight = height; }
    // The named host method throws after recording its call; an empty name stops that.
    public static void setThrowingMethod(String method) { throwingMethod = method; }
    // Calls a native entry on a thread of Java's own and waits for it to return.
    public static void reportBannerShowFromHostThread() throws InterruptedException {
        runOnHostThread(FunctionLibrary::onBannerShow);
    }
    public static void reportVideoAdEndFromHostThread() throws InterruptedException {
        runOnHostThread(FunctionLibrary::onVedioAdEnd);
    }
    private static void runOnHostThread(Runnable entry) throws InterruptedException {
        Thread host = new Thread(entry, "host-report");
        host.start();
        host.join();
    }
}
