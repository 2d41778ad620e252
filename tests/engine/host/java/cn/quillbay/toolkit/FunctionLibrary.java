package cn.quillbay.toolkit;

import java.util.ArrayList;
import java.util.List;

// Our stand-in for the host application's class. Every method the game calls records its name
// and arguments, so a test can read back what arrived; a few extra methods let a test set the
// replies, look at text as Java sees it, throw, and call the two native entries.
public final class FunctionLibrary {
    private static final List<String> calls = new ArrayList<>();
    private static String installedApps = "";
    private static float bannerHeight = 0;

    private FunctionLibrary() {}

    private static synchronized void record(String call) {
        calls.add(call);
    }

    // --- The host methods the game calls --------------------------------------------------
    public static void doShowFullAd(boolean show) { record("doShowFullAd " + show); }
    public static void doRequestFullAd() { record("doRequestFullAd"); }
    public static void setBannerIsTop(boolean top) { record("setBannerIsTop " + top); }
    public static void setBannerVisible(boolean visible) { record("setBannerVisible " + visible); }
    public static float getBannerHeight() {
        record("getBannerHeight");
        return bannerHeight;
    }
    public static void doEventByName(String name) { record("doEventByName " + name); }
    public static void doRate() { record("doRate"); }
    public static void doOpenStoreUrl(String url) { record("doOpenStoreUrl " + url); }
    public static void doSendEmail() { record("doSendEmail"); }
    public static boolean copyToPhoto(String path, String name) {
        record("copyToPhoto " + path + " " + name);
        return !path.isEmpty();
    }
    public static void doShareImage(String path, String text, String extra) {
        record("doShareImage " + path + "|" + text + "|" + extra);
    }
    public static String GetInstallApps() {
        record("GetInstallApps");
        return installedApps;
    }
    public static void doShake(int strength) { record("doShake " + strength); }

    // The entries the game's library implements; a test registers stand-ins for them.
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
    public static String echo(String text) { return text; }
    public static String nothing() { return null; }
    // The code points of a text in hexadecimal, separated by spaces, as Java reads them.
    public static String codePoints(String text) {
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(c -> out.append(out.length() == 0 ? "" : " ").append(Integer.toHexString(c)));
        return out.toString();
    }
    public static int codePointCount(String text) { return text.codePointCount(0, text.length()); }
    public static boolean fail(String message) { throw new IllegalStateException(message); }
    // How many live threads carry this name.
    public static int threadsNamed(String name) {
        int count = 0;
        for (Thread thread : Thread.getAllStackTraces().keySet())
            if (thread.getName().equals(name)) ++count;
        return count;
    }
    // Calls the banner entry on a thread of Java's own, as the host does, and waits for it.
    public static void reportBannerShowFromHostThread() throws InterruptedException {
        Thread host = new Thread(FunctionLibrary::onBannerShow, "host-banner");
        host.start();
        host.join();
    }
    public static void reportVideoAdEnd() { onVedioAdEnd(); }
}
