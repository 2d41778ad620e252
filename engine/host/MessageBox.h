#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace engine {

// A message the engine was asked to show.
struct ShownMessage {
    std::string text;
    std::string title;

    bool operator==(const ShownMessage& other) const { return text == other.text && title == other.title; }
};

// Prints a message readably in test failures.
void PrintTo(const ShownMessage& message, std::ostream* out);

// Shows a message to the player and returns once it is dismissed: an SDL message box on an
// interactive desktop (see DesktopSession); otherwise, or when the box cannot open, the
// message is logged and recorded.
void showMessageBox(const std::string& text, const std::string& title);

// The messages recorded instead of shown, oldest first.
std::vector<ShownMessage> recordedMessages();
// Forgets the recorded messages.
void clearRecordedMessages();

}  // namespace engine
