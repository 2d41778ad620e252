/*
 * Clears a game's play state so that a restart begins afresh.
 */
#include "minigames/CMiniGame.h"

void CMiniGame::initGame() {
    started = false;
    score = 0;
    isOver = false;
}
