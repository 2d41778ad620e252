#include "minigames/MiniGameFactory.h"

#include "minigames/CMiniGame.h"

namespace {

// A maker of one game class.
template <class Game>
CMiniGame* makeGame() {
    return new Game();
}

}  // namespace

// Each game joins the menu with one `case` here (and its include above), for example
//     case 0: return makeGame<CMiniGameFind>;
// for the odd-picture game, then CMiniGameMatchCards (1), CMiniGameSort (2) and
// CMiniGameFlyBird (3).
MiniGameMaker findMiniGameMaker(int index) {
    switch (index) {
        default:
            return {};
    }
}
