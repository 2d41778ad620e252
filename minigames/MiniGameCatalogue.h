#pragma once

// The pictures of the menu's four mini-games, by game index (also the menu button's tag, the
// game node's tag and the best-score key): the menu button, the how-to-play dialog and the score
// panel's title.
struct MiniGameEntry {
    // The picture on the menu button.
    const char* buttonPicture;
    // The title under it; "%s" stands for the language folder.
    const char* buttonTitle;
    // The how-to-play title (also the score panel's title) and description, in Chinese and in
    // every other language.
    const char* titleChinese;
    const char* titleOther;
    const char* descriptionChinese;
    const char* descriptionOther;
    // The how-to-play picture, the same in every language.
    const char* picture;
};

// The number of games the menu offers.
constexpr int miniGameCount = 4;

// The entry of a game index; null outside 0 to miniGameCount - 1.
const MiniGameEntry* findMiniGameEntry(int index);
