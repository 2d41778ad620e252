#pragma once

#include <string>

// One recommended game, made and deleted only by the recommendation manager, which keeps it
// alive until the manager goes, so a pop-up may hold the record it shows.
struct sGamesInfo {
    // The game's serial, sent with the show and click events.
    std::string sn;
    // The display name in the device's language.
    std::string name;
    // The store page the install button opens.
    std::string storeUrl;
    // The icon's URL: the server root followed by the reply's icon path.
    std::string imgUrl;
    // The icon's file inside the promotion icon folder.
    std::string localPath;
};
