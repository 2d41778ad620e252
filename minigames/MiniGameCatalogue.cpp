/*
 * Holds a fixed table of picture names and hands out its rows by game index after a range check.
 */
#include "minigames/MiniGameCatalogue.h"

namespace {

// The position in the table is the game index, so reordering rows would give a game another one's
// pictures. Raising `miniGameCount` without adding a row would still compile and leave a row of
// null names, which the lookup would return as if it were valid.
const MiniGameEntry kEntries[miniGameCount] = {
    // The odd-picture game.
    {"minigame/common/x_pic_4.png", "minigame/%s/x_t_12.png", "minigame/chinese/x_t_16.png",
     "minigame/english/x_t_16.png", "minigame/chinese/x_t_18.png", "minigame/english/x_t_18.png",
     "minigame/common/x_pic_6.png"},
    // The card-memory game.
    {"minigame/common/x_pic_5.png", "minigame/%s/x_t_14.png", "minigame/chinese/x_t_22.png",
     "minigame/english/x_t_22.png", "minigame/chinese/x_t_24.png", "minigame/english/x_t_24.png",
     "minigame/common/x_pic_7.png"},
    // The sorting game.
    {"minigame/common/x_pic_11.png", "minigame/%s/x_t_31.png", "minigame/chinese/x_t_33.png",
     "minigame/english/x_t_33.png", "minigame/chinese/x_t_34.png", "minigame/english/x_t_34.png",
     "minigame/common/x_pic_13.png"},
    // The flying-bird game.
    {"minigame/common/x_pic_12.png", "minigame/%s/x_t_32.png", "minigame/chinese/x_t_35.png",
     "minigame/english/x_t_35.png", "minigame/chinese/x_t_36.png", "minigame/english/x_t_36.png",
     "minigame/common/x_pic_14.png"},
};

}  // namespace

const MiniGameEntry* findMiniGameEntry(int index) {
    // Indexes 0 to 3 pass, while -1 and 4 give null. The result points into the static table, so
    // callers must not delete it.
    if (index < 0 || index >= miniGameCount) return nullptr;
    return &kEntries[index];
}
