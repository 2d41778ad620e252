#include "minigames/MiniGameFactory.h"

#include "minigames/CMiniGame.h"
#include "minigames/CMiniGameFind.h"
#include "minigames/CMiniGameFlyBird.h"
#include "minigames/CMiniGameMatchCards.h"
#include "minigames/CMiniGameSort.h"

namespace {

// A maker of one game class.
template <class Game>
CMiniGame* makeGame() {
    return new Game();
}

}  // namespace

// Each game of the menu, by index.
MiniGameMaker findMiniGameMaker(int index) {
    switch (index) {
        case 0:
            return makeGame<CMiniGameFind>;
        case 1:
            return makeGame<CMiniGameMatchCards>;
        case 2:
            return makeGame<CMiniGameSort>;
        case 3:
            return makeGame<CMiniGameFlyBird>;
        default:
            return {};
    }
}
