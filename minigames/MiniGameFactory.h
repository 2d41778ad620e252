#pragma once

#include <functional>

class CMiniGame;

// Makes a new game, not yet initialised: the caller runs its `init`, hands it over
// auto-released, gives it its index as tag and passes it to `CLittleGameScene::setGame`.
using MiniGameMaker = std::function<CMiniGame*()>;

// The maker of the menu's game of that index (0 odd picture, 1 card memory, 2 sorting, 3 flying
// bird); an empty maker for an index whose game does not exist.
MiniGameMaker findMiniGameMaker(int index);
