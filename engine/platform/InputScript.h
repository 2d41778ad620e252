#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// A plain-text list of input steps replayed at exact frames, for testing the whole game from
// outside. One step a line; blank lines and lines starting with '#' are skipped:
//
//   tap X Y              finger 0 down at design point (X, Y) this frame, up the next
//   press ID X Y         finger ID goes down
//   move ID X Y          finger ID moves
//   release ID X Y       finger ID goes up
//   back | menu          the back or menu key is pressed and released
//   wait N               N frames pass
//   screenshot FILE      the screen is saved as a PNG
//   dump FILE            the running scene's node tree is written to a text file
//   stats FILE           the run's node count, texture memory and peak memory are written to a text file
//   end                  the run ends
//
// Every step but `wait` takes no time: the steps up to the next `wait` happen in one frame.
class InputScript {
public:
    struct Step {
        enum class Kind { Tap, Press, Move, Release, Back, Menu, Wait, Screenshot, Dump, Stats, End } kind;
        int finger = 0;
        Point point;
        int frames = 0;
        std::string file;
        int line = 0;
    };

    // Parses a script; on a malformed line, `error` names the line and what was expected.
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    static std::optional<InputScript> load(const std::string& path, std::string& error);

    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};

}  // namespace engine
