#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

extern char** environ;

namespace engine {
namespace {

Application* current = nullptr;

}  // namespace

ContextAttributes Application::attributes_;

Application::Application() { current = this; }

Application::~Application() {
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

bool Application::openURL(const std::string& url) {
    // An argument vector, never a shell: the address cannot become a command.
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log("openURL: cannot start xdg-open");
        return false;
    }
    return true;
}

void Application::onScreenSizeChanged(int, int) {}

}  // namespace engine
