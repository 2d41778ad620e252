#pragma once

// The settings the asset pipeline shares with the game: pictures stored scrambled carry this
// trailer tag and were combined with the low byte of this integer. The packaging tool and the
// launch sequence both read them from here, so the two can never disagree.
namespace AssetPipeline {

// Twelve printable ASCII characters, none of them zero.
constexpr char kScrambleTag[12] = {'Q', 'B', 'C', 'A', 'K', 'E', 'S', 'H', 'O', 'P', 'V', '1'};
constexpr int kScrambleTagSize = 12;
// The integer registered for "png" and "jpg"; only its low byte scrambles.
constexpr int kScrambleKey = 0x2F5A;

}  // namespace AssetPipeline
