package cn.quillbay.engine;

// The engine's activity, as far as the tests need one. Created, it loads the game's native
// library by name and asks it for the GL context attributes, which starts the game; resumed the
// first time, its view makes the GL surface and the game launches on it; paused and resumed
// later, the game goes to the background and comes back.
public class EngineActivity {
    private final String libraryName;
    private final EngineView view;
    private int[] contextAttributes = new int[0];

    public EngineActivity(String libraryName, EngineView view) {
        this.libraryName = libraryName;
        this.view = view;
    }

    // On the activity's own thread, before any GL surface exists.
    public void onCreate() {
        System.loadLibrary(libraryName);
        contextAttributes = nativeContextAttributes();
    }

    public void onResume() { view.onResume(); }

    public void onPause() { view.onPause(); }

    // What the game asked for: red, green, blue, alpha, depth and stencil bits.
    public int[] getContextAttributes() { return contextAttributes.clone(); }

    public EngineView getView() { return view; }

    private native int[] nativeContextAttributes();
}
