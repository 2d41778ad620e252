#pragma once

#include <string>

#include "engine/base/Language.h"
#include "engine/scene/View.h"

namespace engine {

// The platforms the application can be told it runs on.
enum class TargetPlatform { Linux, Android };

// The base of the game's application object: the engine asks it for the GL context attributes,
// calls its launch handler once the GL surface exists, and its background and foreground
// handlers when the app is hidden and shown again. One exists per process; constructing it
// records it as the process's application.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The process's application, or null before one is made.
    static Application* getInstance();

    // Launch handler: configures the engine and runs the first scene. False aborts the run.
    virtual bool onLaunch() = 0;
    // The app went to the background (hidden, minimised).
    virtual void onEnterBackground() = 0;
    // The app came back to the foreground.
    virtual void onEnterForeground() = 0;
    // The frame-buffer attributes the view is created with.
    virtual void initContextAttributes();
    static const ContextAttributes& contextAttributes();
    static void setContextAttributes(const ContextAttributes& attributes);

    // The frame interval the loop aims for, in seconds.
    virtual void setAnimationInterval(double seconds);
    virtual Language getCurrentLanguage() const;
    virtual std::string getCurrentLanguageCode() const;
    virtual TargetPlatform getTargetPlatform() const;
    // Opens a web address with the desktop's handler (recorded when headless); false when refused.
    virtual bool openURL(const std::string& url);
    // The window changed size.
    virtual void onScreenSizeChanged(int width, int height);

private:
    static ContextAttributes attributes_;
};

}  // namespace engine
