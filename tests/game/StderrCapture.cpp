/*
 * Redirects the process's error descriptor rather than the stdio stream, so output from a library
 * with its own copy of the engine is caught too, and puts the saved descriptor back at the end.
 */
#include "StderrCapture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace phone_test {

StderrCapture::StderrCapture(const std::string& file) : file_(file) {
    // Sends text buffered earlier to the old target, not into the file.
    std::fflush(stderr);
    int target = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // savedStderr_ stays -1 here, so the destructor has nothing to restore.
    if (target < 0) return;
    savedStderr_ = ::dup(STDERR_FILENO);
    ::dup2(target, STDERR_FILENO);
    ::close(target);
}

StderrCapture::~StderrCapture() {
    if (savedStderr_ < 0) return;
    std::fflush(stderr);
    ::dup2(savedStderr_, STDERR_FILENO);
    ::close(savedStderr_);
    // What was captured goes on to the real standard error too, for whoever reads the test's output.
    std::fputs(text().c_str(), stderr);
}

std::string StderrCapture::text() const {
    std::fflush(stderr);
    std::ifstream in(file_);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

int StderrCapture::countLines(const std::string& text) const {
    std::istringstream lines(this->text());
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

}  // namespace phone_test
