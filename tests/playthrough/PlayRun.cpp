/*
 * Runs the real game program on a play script in a child process and reads back what it left
 * behind. loadScript turns a script's marker comments and steps into a PlayScript, seedDataFolder
 * writes its givens into a settings file, and startRun launches the program with its output going
 * to run.log. waitRun collects the exit status, after which settings, log and pictures can be
 * examined. Seeding has to come before the start, since the program works on that same data
 * folder.
 */
#include "PlayRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/gfx/Image.h"
#include "engine/store/SettingsStore.h"
#include "support/OfflinePromotion.h"
#include "support/ScriptNames.h"

namespace playthrough {
namespace {

namespace fs = std::filesystem;

std::string settingsFileOf(const std::string& dataDir) {
    return (fs::path(dataDir) / engine::SettingsStore::fileName).string();
}

// Text of blanks alone gives an empty string. The carriage return is in the set so that scripts
// with Windows line ends read the same.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// "KEY VALUE" after a marker.
std::pair<std::string, std::string> keyAndValue(const std::string& text) {
    // Splits at white space: a missing value stays empty, and words after the second are dropped.
    std::istringstream in(text);
    std::string key, value;
    in >> key >> value;
    return {key, value};
}

}  // namespace

std::vector<std::string> scriptNames() { return testing_support::namesFromList(CAKE_PLAY_SCRIPT_NAMES); }

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The extension includes its dot, as in .png. The order is whatever the directory iteration gives,
// so sort the names before relying on it.
std::vector<std::string> filesWithExtension(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            names.push_back(entry.path().filename().string());
    return names;
}

PlayScript loadScript(const std::string& name) {
    PlayScript script;
    script.name = name;
    script.path = (fs::path(CAKE_PLAY_SCRIPTS) / (name + ".txt")).string();
    std::istringstream lines(readFile(script.path));
    for (std::string line; std::getline(lines, line);) {
        line = trimmed(line);
        auto after = [&](const std::string& marker) { return trimmed(line.substr(marker.size())); };
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        if (line.rfind("# open:", 0) == 0) script.screen = after("# open:");
        if (line.rfind("# given:", 0) == 0) script.givens.push_back(keyAndValue(after("# given:")));
        if (line.rfind("# expect:", 0) == 0) script.expects.push_back(keyAndValue(after("# expect:")));
        if (line.rfind("# saved:", 0) == 0) script.savedExtensions.push_back(after("# saved:"));
        if (line.rfind("# shows:", 0) == 0) script.shows.push_back(keyAndValue(after("# shows:")));
        if (line.rfind("# contains:", 0) == 0) script.contains.push_back(keyAndValue(after("# contains:")));
        // The markers without a value must be the whole trimmed line.
        if (line == "# quits") script.quits = true;
        if (line == "# replayed twice") script.replayedTwice = true;
        std::istringstream step(line);
        std::string word, file;
        // Marker lines start with a hash sign, so their first word is never a step name. A line
        // such as dump start.txt adds start.txt to the dumps.
        step >> word >> file;
        if (word == "screenshot") script.screenshots.push_back(file);
        if (word == "dump") script.dumps.push_back(file);
    }
    return script;
}

void seedDataFolder(const PlayScript& script, const std::string& dataDir) {
    fs::create_directories(dataDir);
    engine::SettingsStore store(settingsFileOf(dataDir));
    for (const auto& [key, value] : script.givens) {
        // The text decides the type: true and false are stored as booleans, anything else as an
        // integer, and stoi throws if it is not a number.
        if (value == "true" || value == "false")
            store.setBoolForKey(key, value == "true");
        else
            store.setIntegerForKey(key, std::stoi(value));
    }
}

std::string settingOf(const std::string& dataDir, const std::string& key, const std::string& expected) {
    engine::SettingsStore store(settingsFileOf(dataDir), engine::SettingsStore::Access::ReadOnly);
    // The expected text only chooses how to read the key; the stored value is what comes back,
    // written in the same form for comparison.
    if (expected == "true" || expected == "false") return store.getBoolForKey(key) ? "true" : "false";
    return std::to_string(store.getIntegerForKey(key));
}

int integerSetting(const std::string& dataDir, const std::string& key) {
    // A new read-only store is opened for each call, so the value comes from the settings file and
    // the check does not write to it.
    return engine::SettingsStore(settingsFileOf(dataDir), engine::SettingsStore::Access::ReadOnly)
        .getIntegerForKey(key);
}

bool boolSetting(const std::string& dataDir, const std::string& key) {
    return engine::SettingsStore(settingsFileOf(dataDir), engine::SettingsStore::Access::ReadOnly).getBoolForKey(key);
}

pid_t startRun(const PlayScript& script, const std::string& workDir, const std::string& dataDir) {
    fs::create_directories(workDir);
    // The fixed seed keeps the program's seeded choices the same from run to run.
    std::vector<std::string> arguments = {
        CAKESHOP_PROGRAM, "--headless", "--seed",   "7",        "--fail-on-missing-asset",
        "--data-dir",     dataDir,      "--script", script.path};
    if (!script.screen.empty()) {
        arguments.push_back("--open");
        arguments.push_back(script.screen);
    }
    const std::string log = (fs::path(workDir) / "run.log").string();
    const pid_t child = ::fork();
    // The parent leaves here with the child's id, or with -1 when the fork failed; everything
    // below runs in the child.
    if (child != 0) return child;
    // The child: into the work folder, its output into the log, then the program. Unless a test
    // serves the promotion itself, the game's promotion requests go to a closed loopback port:
    // a run never reaches out to the internet, and its frames do not wait on it.
    if (::chdir(workDir.c_str()) != 0) ::_exit(126);
    testing_support::keepPromotionOffline();
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Status 126 means the child could not prepare its folder or log, 127 that the program could
    // not be started. _exit ends the child without running exit handlers or flushing buffers
    // copied from the parent.
    if (out < 0) ::_exit(126);
    ::dup2(out, 1);
    ::dup2(out, 2);
    // execv wants a null-ended array of writable pointers. They point into the strings of
    // arguments, which must not change or go away before the call.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

int waitRun(pid_t child) {
    // A failed fork (-1) must not wait for any child at all; and only an interrupted wait is tried
    // again, so a child that cannot be waited for fails the test instead of hanging it.
    if (child <= 0) return -1;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // This is the raw wait status, to be read with WIFEXITED, WEXITSTATUS and the like; a kill by
    // signal shows up here too.
    return status;
}

int run(const PlayScript& script, const std::string& workDir, const std::string& dataDir) {
    return waitRun(startRun(script, workDir, dataDir));
}

std::string runLog(const std::string& workDir) { return readFile((fs::path(workDir) / "run.log").string()); }

Picture readPicture(const std::string& path) {
    engine::Image image;
    Picture picture;
    // An unreadable picture comes back as a default Picture with no pixels, which showsSomething
    // and differingShare treat as a failure.
    if (!image.initWithImageFile(path)) return picture;
    picture.width = image.getWidth();
    picture.height = image.getHeight();
    picture.rgba = image.getData();
    return picture;
}

// Counts distinct colours and asks for more than 16, so a blank or nearly plain frame does not
// pass. The loop stops at the 17th colour.
bool showsSomething(const Picture& picture) {
    std::set<std::uint32_t> colours;
    // Adding 3 to the index, not subtracting from the size, keeps the unsigned comparison right
    // for an empty picture.
    for (std::size_t i = 0; i + 3 < picture.rgba.size() && colours.size() <= 16; i += 4)
        colours.insert(static_cast<std::uint32_t>(picture.rgba[i]) << 24 | picture.rgba[i + 1] << 16 |
                       picture.rgba[i + 2] << 8 | picture.rgba[i + 3]);
    return colours.size() > 16;
}

double differingShare(const Picture& a, const Picture& b) {
    // Pictures that cannot be compared count as wholly different, and so do two empty ones, so a
    // failed load cannot pass as a match.
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4)
        if (!std::equal(a.rgba.begin() + i, a.rgba.begin() + i + 4, b.rgba.begin() + i)) ++differing;
    // Four bytes make a pixel: for a 2 by 2 picture, 16 bytes are 4 pixels, and one differing
    // pixel gives 0.25.
    return static_cast<double>(differing) / (a.rgba.size() / 4);
}

}  // namespace playthrough
