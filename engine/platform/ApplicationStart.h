#pragma once

#include <jni.h>

namespace engine {
class Application;
}

// The application's start hook, which the game defines (once per program). The engine calls it
// before anything else of the application runs, with the JNI environment and the host's
// activity object (both null on the desktop, where there is no Java host). It makes the
// process's application object, which records itself as the application when it is built.
void applicationStartHook(JNIEnv* env, jobject activity);

namespace engine {

// The one start of every host, the Java host's activity and the desktop program alike: runs the
// start hook when no application exists yet, then asks the application for its GL context
// attributes (read them from `Application::contextAttributes`). Returns the application, or
// null when the hook made none. Later calls run no second hook and ask again.
Application* startApplication(JNIEnv* env, jobject activity);

// The one end of every host, once the game has ended (or the program stops): the director and
// its scenes go, then the application, whose destructor frees what it holds. Drawing must be
// taken down before (while its context is current).
void endApplication();

}  // namespace engine
