package cn.quillbay.engine;

import java.util.concurrent.Callable;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

// The engine's GL view, as far as the tests need one. It has a GL thread of its own, where the
// host's surface makes its context current and every native method of the view runs, in a
// phone's order: the surface is created and sized, then frames are drawn; pause and resume,
// touches and keys from other threads are queued onto it, as a phone's GL view queues them.
// Each call waits until the GL thread has done it, so the caller reads a settled state.
public class EngineView {
    // The host's side of the GL surface, used on the GL thread.
    public interface Surface {
        // Makes a context with a surface of the size current on the calling thread.
        boolean makeCurrent(int width, int height);
        void release();
    }

    private final ExecutorService glThread = Executors.newSingleThreadExecutor(job -> new Thread(job, "GLThread"));
    private final Surface surface;
    private final int width;
    private final int height;
    private boolean surfaceReady = false;

    public EngineView(Surface surface, int width, int height) {
        this.surface = surface;
        this.width = width;
        this.height = height;
    }

    // The first resume makes the surface (the game launches on it); later ones bring the game back.
    public void onResume() {
        runOnGlThread(() -> {
            if (surfaceReady) {
                nativeResume();
            } else if (surface.makeCurrent(width, height)) {
                surfaceReady = true;
                nativeSurfaceCreated(width, height);
                nativeSurfaceChanged(width, height);
            }
        });
    }

    public void onPause() { runOnGlThread(this::nativePause); }

    // One frame at the given time of the host's monotonic clock (System.nanoTime() on a phone);
    // false once the game has ended.
    public boolean drawFrame(long frameTimeNanos) { return callOnGlThread(() -> nativeDrawFrame(frameTimeNanos)); }

    public void touchBegan(int id, float x, float y) { runOnGlThread(() -> nativeTouchBegan(id, x, y)); }

    public void touchesMoved(int[] ids, float[] xs, float[] ys) { runOnGlThread(() -> nativeTouchesMoved(ids, xs, ys)); }

    public void touchEnded(int id, float x, float y) { runOnGlThread(() -> nativeTouchEnded(id, x, y)); }

    public void touchesCancelled(int[] ids, float[] xs, float[] ys) {
        runOnGlThread(() -> nativeTouchesCancelled(ids, xs, ys));
    }

    // True when the game takes the key (back and menu); the host handles the others.
    public boolean keyPressed(int keyCode) { return callOnGlThread(() -> nativeKeyPressed(keyCode)); }

    // Runs a job on the GL thread, with the surface's context current, and waits for it.
    public void runOnGlThread(Runnable job) {
        callOnGlThread(() -> {
            job.run();
            return null;
        });
    }

    // Releases the surface on the GL thread and ends that thread.
    public void release() {
        runOnGlThread(surface::release);
        glThread.shutdown();
        try {
            glThread.awaitTermination(1, TimeUnit.MINUTES);
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        }
    }

    private <T> T callOnGlThread(Callable<T> job) {
        try {
            return glThread.submit(job).get();
        } catch (ExecutionException failed) {
            throw new IllegalStateException("the GL thread failed", failed.getCause());
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
            throw new IllegalStateException("interrupted while waiting for the GL thread", interrupted);
        }
    }

    private native void nativeSurfaceCreated(int width, int height);
    private native void nativeSurfaceChanged(int width, int height);
    private native boolean nativeDrawFrame(long frameTimeNanos);
    private native void nativeTouchBegan(int id, float x, float y);
    private native void nativeTouchesMoved(int[] ids, float[] xs, float[] ys);
    private native void nativeTouchEnded(int id, float x, float y);
    private native void nativeTouchesCancelled(int[] ids, float[] xs, float[] ys);
    private native boolean nativeKeyPressed(int keyCode);
    private native void nativePause();
    private native void nativeResume();
}
