/*
 * Starts programs with posix_spawnp and collects their exit with waitpid, either in the caller or
 * on a detached thread.
 */
#include "engine/host/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {

pid_t ProcessLauncher::spawn(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return -1;
    std::vector<char*> argv;
    // These pointers borrow the strings of `arguments`, which outlive the spawn call.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    // The error code is the return value; errno is not used.
    int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        log("cannot start \"%s\": %s", arguments[0].c_str(), std::strerror(error));
        return -1;
    }
    return child;
}

int ProcessLauncher::waitFor(pid_t child) {
    int status = 0;
    pid_t result;
    // A signal can interrupt the wait, which is then repeated.
    do {
        result = waitpid(child, &status, 0);
    } while (result < 0 && errno == EINTR);
    // This is the raw wait status: exit code 1 reads as 256.
    return result == child ? status : -1;
}

bool ProcessLauncher::spawnDetached(const std::vector<std::string>& arguments) {
    pid_t child = spawn(arguments);
    if (child < 0) return false;
    std::thread([child] { waitFor(child); }).detach();
    return true;
}

}  // namespace engine
