#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "support/GameScreenFixture.h"

namespace engine {
class CharMapLabel;
}  // namespace engine

namespace minigame_test {

// Sizes of the mini-game pictures the tests stand on, so that expectations can be computed.
inline const engine::Size kTopBarSize{720, 160};
inline const engine::Size kBottomBarSize{360, 130};
inline const engine::Size kBarButtonSize{200, 90};
inline const engine::Size kClockSize{180, 150};
inline const engine::Size kScorePanelSize{600, 560};
inline const engine::Size kPlayTipSize{560, 680};
inline const engine::Size kInvitationSize{640, 420};
inline const engine::Size kGameButtonSize{336, 420};
inline const engine::Size kCloseButtonSize{60, 60};
// The countdown pictures 0 to 3 differ in width, so the one shown can be told apart.
inline engine::Size countdownSize(int number) { return {100.0f + 10 * number, 100}; }
// Digit strips: ten glyphs each.
inline const engine::Size kTopDigitsSize{240, 30};
inline const engine::Size kClockDigitsSize{200, 40};
inline const engine::Size kPanelDigitsSize{300, 36};

// The four games' title pictures differ in width by game and language, so the one shown can be
// told apart: Chinese titles are 200 + 10 × index wide, the others 300 + 10 × index.
inline float titleWidth(int index, bool chinese) { return (chinese ? 200.0f : 300.0f) + 10 * index; }

// The glyph cell of a digit label.
engine::Size cellOf(const engine::CharMapLabel* label);

// The game's screen fixture with every mini-game picture and sound in its search folder (the
// folder, its "minigame" and "minigame/common" folders are the search paths, as at launch, so the
// invitation's "common/..." pictures and its bare captions resolve there), English as the device
// language, and a real Java VM running the stand-in host class, so the host calls can be read.
class MiniGameFixture : public testing_support::GameScreenFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The host calls since the last look, one a line; and how many were full-screen adverts.
    static std::vector<std::string> hostCalls();
    static int countAdverts(const std::vector<std::string>& calls);

    // How many times an effect whose file name ends with `name` was started.
    std::size_t effectStarts(const std::string& name) const;
    // The ends of the file names of every started effect, in order.
    std::vector<std::string> startedEffects() const;

    // Taps the middle of a node.
    void tapNode(const engine::Node* node);
    // The design point of the middle of a node.
    static engine::Point middleOf(const engine::Node* node);

    // Reports a banner of that height in host pixels and lets the hand-over post its
    // notifications.
    void showBanner(float hostPixels);

private:
    void writeAssets();
};

}  // namespace minigame_test
