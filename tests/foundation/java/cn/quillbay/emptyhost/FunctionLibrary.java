package cn.quillbay.emptyhost;

// A host class without any of the methods the game calls, as an older host application has.
public final class FunctionLibrary {
    private FunctionLibrary() {}
}
