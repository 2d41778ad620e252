#pragma once

#include <string>

#include "engine/base/Geometry.h"

// The UI library's process-wide defaults: the font, size and colour of its labels, the suffix
// of its sound names and two layout factors. The library's label, sound and button functions
// read them on every call, so a caller that changes one changes it for every later call;
// nothing restores them.
class brxUiGlobalData {
public:
    // The process's defaults, made on first use and kept until the process ends.
    static brxUiGlobalData* getInstance();

    // Makes a fresh set of defaults: looks for the bundled font, and sets the audio engine's
    // music and effect volumes from the stored "enableMusic" switch (writing the switch back so
    // the key exists). `getInstance` makes the process's one; tests make their own.
    brxUiGlobalData();

    // The font of every library label: the bundled font when it exists, else a system font.
    std::string fontName;
    // The size of every library label, in design points.
    float fontSize = 30;
    // The text colour of library labels and button titles.
    engine::Colour3 textColor{0, 0, 0};
    // The size a bitmap font was drawn at; a label in a bitmap font is scaled by fontSize /
    // bitmapFontSize. It starts equal to the default font size, so such a label is unscaled.
    float bitmapFontSize = 30;
    // Appended to a sound name that has no '.'.
    std::string soundSuffix;
    // The factors the mini-games apply to design x and y coordinates.
    float layoutScaleX = 1.0f;
    float layoutScaleY = 1.0f;

    // The font file used when it exists, and the system font used otherwise.
    static constexpr const char* bundledFontFile = "fonts/jianti.ttf";
    static constexpr const char* systemFontName = "DengXian";
    // The settings key of the library's own sound switch.
    static constexpr const char* enableMusicKey = "enableMusic";

private:
    static std::string chooseFontName();
    static void applyStoredSoundSwitch();
};
