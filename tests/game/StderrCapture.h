#pragma once

#include <string>

namespace phone_test {

// Sends the process's standard error into a file while it lives, so a test can read what a
// library with its own copy of the engine wrote to its log (there, standard error).
class StderrCapture {
public:
    explicit StderrCapture(const std::string& file);
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Everything written so far.
    std::string text() const;
    // How many lines so far contain the text.
    int countLines(const std::string& text) const;

private:
    std::string file_;
    int savedStderr_ = -1;
};

}  // namespace phone_test
