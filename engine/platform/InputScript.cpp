/*
 * Turns script text into a list of steps, one line at a time. A line's first word is looked up in
 * a table that gives the step's kind and the argument text used in errors; the kind then decides
 * which fields are read from the rest of the line. The first bad line ends the parse with a
 * message, so a caller gets a whole script or none. Loading from a path only puts the file reading
 * in front of the same parse.
 */
#include "engine/platform/InputScript.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/RunOptions.h"

namespace engine {
namespace {

struct Grammar {
    const char* word;
    InputScript::Step::Kind kind;
    const char* arguments;  // what the step expects after its word
};

// A new word needs a row here, a case in `readArguments` if it takes arguments, and a place in the
// list that `parse` spells out for unknown words.
constexpr Grammar grammar[] = {
    {"tap", InputScript::Step::Kind::Tap, "X Y"},
    {"press", InputScript::Step::Kind::Press, "ID X Y"},
    {"move", InputScript::Step::Kind::Move, "ID X Y"},
    {"release", InputScript::Step::Kind::Release, "ID X Y"},
    {"back", InputScript::Step::Kind::Back, ""},
    {"menu", InputScript::Step::Kind::Menu, ""},
    {"wait", InputScript::Step::Kind::Wait, "N (frames, 0 or more)"},
    {"screenshot", InputScript::Step::Kind::Screenshot, "FILE"},
    {"dump", InputScript::Step::Kind::Dump, "FILE"},
    {"stats", InputScript::Step::Kind::Stats, "FILE"},
    {"end", InputScript::Step::Kind::End, ""},
};

// Reads the arguments a step expects; false when they are missing, malformed or followed by more.
bool readArguments(std::istringstream& in, InputScript::Step& step) {
    using Kind = InputScript::Step::Kind;
    bool ok = true;
    switch (step.kind) {
        case Kind::Tap:
            ok = static_cast<bool>(in >> step.point.x >> step.point.y);
            break;
        case Kind::Press:
        case Kind::Move:
        case Kind::Release:
            ok = static_cast<bool>(in >> step.finger >> step.point.x >> step.point.y) && step.finger >= 0;
            break;
        case Kind::Wait:
            ok = static_cast<bool>(in >> step.frames) && step.frames >= 0;
            break;
        case Kind::Screenshot:
        case Kind::Dump:
        case Kind::Stats:
            ok = static_cast<bool>(in >> step.file);
            break;
        default:
            break;
    }
    std::string extra;
    // The line must be used up: "tap 10 20 30" leaves "30" behind, and "wait 2.5" reads 2 and
    // leaves ".5", so both fail. Trailing blanks do no harm, since `>>` skips them.
    return ok && !(in >> extra);
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Skipped lines count too, so the number matches what an editor shows.
        ++number;
        std::istringstream in(line);
        std::string word;
        if (!(in >> word) || word[0] == '#') continue;
        const Grammar* rule = nullptr;
        for (const Grammar& g : grammar)
            if (word == g.word) rule = &g;
        if (!rule) {
            error =
                "line " + std::to_string(number) +
                ": expected one of tap, press, move, release, back, menu, wait, screenshot, dump, stats, end; got " +
                quotedForMessage(word);
            return std::nullopt;
        }
        Step step;
        step.kind = rule->kind;
        step.line = number;
        if (!readArguments(in, step)) {
            error = "line " + std::to_string(number) + ": expected \"" + word +
                    (rule->arguments[0] ? std::string(" ") + rule->arguments : std::string()) + "\"";
            return std::nullopt;
        }
        script.steps_.push_back(step);
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    // A folder opens as a stream on Linux and reads as nothing: an empty script, silently.
    std::error_code ignored;
    // The overload with an error code does not throw; a path that does not exist gives false here
    // and fails at the open below.
    if (std::filesystem::is_directory(path, ignored)) {
        error = "it is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream file(path);
    if (!file) {
        error = "it cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file puts nothing into `text`, which parses to a script without steps rather than
    // to an error.
    text << file.rdbuf();
    return parse(text.str(), error);
}

}  // namespace engine
