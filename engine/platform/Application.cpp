/*
 * Holds the process-wide application pointer and context attributes, and supplies default
 * behaviour that a game's subclass can override. The constructor publishes the object and the
 * destructor withdraws it; the language, URL and frame-interval calls forward to other engine
 * parts.
 */
#include "engine/platform/Application.h"

#include "engine/host/UrlOpener.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

Application* current = nullptr;

}  // namespace

ContextAttributes Application::attributes_;

Application::Application() { current = this; }

Application::~Application() {
    // Clears the pointer only if it is still this object, so destroying an older application
    // leaves a newer one registered.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

void Application::initContextAttributes() {}

const ContextAttributes& Application::contextAttributes() { return attributes_; }

void Application::setContextAttributes(const ContextAttributes& attributes) { attributes_ = attributes; }

void Application::setAnimationInterval(double seconds) { Director::getInstance()->setAnimationInterval(seconds); }

Language Application::getCurrentLanguage() const { return currentLanguage(); }

std::string Application::getCurrentLanguageCode() const { return languageCode(currentLanguage()); }

TargetPlatform Application::getTargetPlatform() const { return TargetPlatform::Linux; }

bool Application::openURL(const std::string& url) { return openUrl(url); }

void Application::onScreenSizeChanged(int, int) {}

}  // namespace engine
