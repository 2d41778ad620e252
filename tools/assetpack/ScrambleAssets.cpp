// Stores pictures the way the phone build ships them: each file named in the list file is
// scrambled in place with the asset pipeline's key and tag, which the game's decode routine
// undoes on load. The tag and key come from the pipeline's one definition.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/AssetPipeline.h"
#include "guilib/Classes/gui/brxDataDecode.h"

namespace {

bool scrambleFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string plain((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string scrambled = brx_ScrambleData(plain, AssetPipeline::kScrambleKey);
    out.write(scrambled.data(), static_cast<std::streamsize>(scrambled.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LIST-FILE (one picture path a line)\n", argv[0]);
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::fprintf(stderr, "scramble_assets: cannot read %s\n", argv[1]);
        return 1;
    }
    int failures = 0;
    for (std::string path; std::getline(list, path);) {
        if (path.empty()) continue;
        if (!scrambleFile(path)) {
            std::fprintf(stderr, "scramble_assets: cannot scramble %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
