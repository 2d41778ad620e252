package cn.quillbay.phonetest;

import cn.quillbay.engine.EngineView;

// The GL surface of the stand-in phone: an off-screen EGL context and frame buffer that the test
// program makes (its natives are bound by hand). Every method runs on the view's GL thread.
public final class TestSurface implements EngineView.Surface {
    @Override
    public boolean makeCurrent(int width, int height) { return makeCurrentSurface(width, height); }

    @Override
    public void release() { releaseSurface(); }

    // Saves the surface's pixels as a PNG file; answers how many colours the picture shows.
    public static native int savePicture(String path);

    private static native boolean makeCurrentSurface(int width, int height);
    private static native void releaseSurface();
}
