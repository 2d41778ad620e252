#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace playthrough {

// One playthrough script of tests/playthrough/scripts, with what its comment lines ask of the run:
//
//   # open: NAME          start on a gallery screen instead of the intro
//   # given: KEY VALUE    a setting the data folder holds before the first run (true, false or a number)
//   # expect: KEY VALUE   a setting the data folder must hold after the run
//   # saved: .EXT         the run must leave a file of that extension in the data folder (a photo)
//   # shows: FILE TYPE    the dump FILE must show a running scene of that type
//   # contains: FILE TYPE the dump FILE must hold a node of that type (a dialog, a panel)
//   # quits               the game ends (on the back key) before the script's last screenshot
//   # replayed twice      the run is made twice, and its dumps and screenshots must match
struct PlayScript {
    std::string name;
    std::string path;
    std::string screen;
    std::vector<std::pair<std::string, std::string>> givens;
    std::vector<std::pair<std::string, std::string>> expects;
    std::vector<std::string> savedExtensions;
    std::vector<std::pair<std::string, std::string>> shows;
    std::vector<std::pair<std::string, std::string>> contains;
    bool quits = false;
    bool replayedTwice = false;
    // The files its screenshot and dump steps write, in the order the script writes them.
    std::vector<std::string> screenshots;
    std::vector<std::string> dumps;
};

// The scripts of tests/playthrough/scripts as the build found them, by name (the file name
// without ".txt"), sorted.
std::vector<std::string> scriptNames();
PlayScript loadScript(const std::string& name);

// Writes the script's given settings into the settings file of a data folder.
void seedDataFolder(const PlayScript& script, const std::string& dataDir);
// A setting of a data folder's settings file as the script language writes it ("true", "false"
// or the integer), read as the type `expected` is written in; empty when the key is missing.
std::string settingOf(const std::string& dataDir, const std::string& key, const std::string& expected);
int integerSetting(const std::string& dataDir, const std::string& key);
bool boolSetting(const std::string& dataDir, const std::string& key);

// Starts the desktop program headless on the script, seed 7, in `workDir` (where its
// screenshots and dumps land, and run.log), on `dataDir`, with the promotion server at a closed
// loopback port unless CAKE_PROMOTION_ROOT names one; returns the child's process id.
pid_t startRun(const PlayScript& script, const std::string& workDir, const std::string& dataDir);
// Waits for a run; its wait status, or -1 (which reads as neither an exit nor a signal a run
// could end by) when there is no such child.
int waitRun(pid_t child);
// Runs to the end; the wait status.
int run(const PlayScript& script, const std::string& workDir, const std::string& dataDir);
// A run's log, for failure messages.
std::string runLog(const std::string& workDir);

// A PNG read back as RGBA rows; empty when unreadable.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};
Picture readPicture(const std::string& path);
// True when the picture shows something: more than a few colours, not one flat fill.
bool showsSomething(const Picture& picture);
// The share (0..1) of pixels that differ between two pictures of one size; 1 for other sizes.
double differingShare(const Picture& a, const Picture& b);

std::string readFile(const std::string& path);
// The names of the files directly in a folder with that extension.
std::vector<std::string> filesWithExtension(const std::string& folder, const std::string& extension);

}  // namespace playthrough
