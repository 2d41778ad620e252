#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace engine {

// Starts helper programs of the desktop (such as the browser opener) directly with an argument
// vector, never through a shell, so no argument is ever parsed as a command.
class ProcessLauncher {
public:
    // Starts the program named by the first argument, searched on PATH, with the rest as its
    // arguments; returns the child's process id, or -1 (with a log line) when it cannot start.
    static pid_t spawn(const std::vector<std::string>& arguments);
    // Waits for a child started by `spawn` to end; its wait status, or -1 on failure.
    static int waitFor(pid_t child);
    // Starts a program and collects it on a background thread when it ends, so that no finished
    // child lingers; false when it cannot start.
    static bool spawnDetached(const std::vector<std::string>& arguments);
};

}  // namespace engine
