package cn.quillbay.phonetest;

import cn.quillbay.engine.EngineActivity;
import cn.quillbay.engine.EngineView;

// Plays a phone around the game's native library: one activity with its GL view, driven in a
// phone's order. The frames come at a steady 60 per second of a clock of its own, so a run is
// the same every time; on a phone the view passes System.nanoTime().
public final class PhoneHost {
    public static final long FRAME_NANOS = 16_666_667L;
    public static final int KEYCODE_BACK = 4;
    public static final int KEYCODE_MENU = 82;

    private static EngineActivity activity;
    private static long clock = 1_000_000_000L;

    private PhoneHost() {}

    // Creates the activity (the game starts) and answers the context attributes it asked for.
    public static int[] create(String libraryName, int width, int height) {
        activity = new EngineActivity(libraryName, new EngineView(new TestSurface(), width, height));
        activity.onCreate();
        return activity.getContextAttributes();
    }

    public static void resume() { activity.onResume(); }

    public static void pause() { activity.onPause(); }

    // Draws frames; false as soon as one says the game has ended.
    public static boolean drawFrames(int count) {
        for (int i = 0; i < count; ++i) {
            clock += FRAME_NANOS;
            if (!view().drawFrame(clock)) return false;
        }
        return true;
    }

    // The host held the frames back for a while (the next frame comes that much later).
    public static void stall(long nanoseconds) { clock += nanoseconds; }

    // A finger goes down and lifts one frame later, at a point of the surface (y down).
    public static void tap(int id, float x, float y) {
        view().touchBegan(id, x, y);
        drawFrames(1);
        view().touchEnded(id, x, y);
        drawFrames(1);
    }

    // A finger goes down, moves in steps of one frame each and lifts, at points of the surface.
    public static void drag(int id, float fromX, float fromY, float toX, float toY, int steps) {
        view().touchBegan(id, fromX, fromY);
        drawFrames(1);
        for (int step = 1; step <= steps; ++step) {
            float share = (float) step / steps;
            float[] xs = {fromX + (toX - fromX) * share};
            float[] ys = {fromY + (toY - fromY) * share};
            view().touchesMoved(new int[] {id}, xs, ys);
            drawFrames(1);
        }
        view().touchEnded(id, toX, toY);
        drawFrames(1);
    }

    // The host cancels fingers that never went down, with arrays of uneven lengths and with none.
    public static void cancelUnknownFingers() {
        view().touchesCancelled(new int[] {5, 6}, new float[] {1}, new float[] {1, 2, 3});
        view().touchesCancelled(new int[0], new float[0], new float[0]);
        view().touchesCancelled(null, null, null);
        drawFrames(1);
    }

    public static boolean pressKey(int keyCode) { return view().keyPressed(keyCode); }

    // Saves the surface's pixels; answers how many colours they show.
    public static int savePicture(String path) {
        int[] colours = new int[1];
        view().runOnGlThread(() -> colours[0] = TestSurface.savePicture(path));
        return colours[0];
    }

    // The activity goes for good: its surface is released and its GL thread ends.
    public static void destroy() {
        if (activity == null) return;
        view().release();
        activity = null;
    }

    private static EngineView view() { return activity.getView(); }
}
