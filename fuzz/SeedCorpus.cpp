// Writes the fuzz targets' seed corpora: a few small, valid inputs per target, made with the
// builders the tests use, so each target starts from the forms the game really reads.
//
//   fuzz_seeds FOLDER     writes FOLDER/<target>/<seed> for every target
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "foundation/AssetPipeline.h"
#include "guilib/Classes/gui/brxDataDecode.h"
#include "support/ParticleFixtures.h"
#include "support/PictureFixtures.h"

namespace fs = std::filesystem;
using testing_support::SheetFrame;
using testing_support::SheetOptions;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The parent folders are made first because opening a stream does not create them. Truncating lets
// a second run into the same folder replace the old seeds.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Copies every file of one seed folder into another, for targets that read the same format.
void copySeeds(const fs::path& from, const fs::path& to, const std::string& prefix) {
    // The source folder must already exist, or the directory iterator throws. The prefix keeps
    // seeds from different sources apart in the shared folder: gravity.plist arrives as
    // particle_gravity.plist.
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        fs::copy_file(entry.path(), to / (prefix + entry.path().filename().string()),
                      fs::copy_options::overwrite_existing);
}

// Two of these files, translucent.png and grey.jpg, are read back by writeAssetSeeds, so their
// names and folders must stay in step with it.
void writePictureSeeds(const fs::path& root) {
    const std::string png = (root / "png_picture").string() + "/";
    testing_support::writePng(png, "opaque.png", 4, 3, {255, 0, 0, 255});
    testing_support::writePng(png, "translucent.png", 3, 3, {240, 120, 60, 100});
    testing_support::writePng(png, "clear.png", 1, 1, {0, 0, 0, 0});
    const std::string jpeg = (root / "jpeg_picture").string() + "/";
    testing_support::writeJpeg(jpeg, "photo.jpg", 16, 8, {0, 128, 255});
    testing_support::writeJpeg(jpeg, "grey.jpg", 4, 4, {128, 128, 128}, 50);
}

void writeSheetSeeds(const fs::path& root) {
    const std::string folder = (root / "sprite_sheet").string() + "/";
    std::vector<SheetFrame> frames =
        testing_support::framesInRow({{"cup.png", {20, 10}}, {"cream.png", {6, 12}}}, true);
    // The two frames differ on purpose: the first has an offset and a source size of 24 x 14
    // around its 20 x 10 picture, and the second is also known by an alias.
    frames[0].offset = {1, -2};
    frames[0].sourceSize = {24, 14};
    frames[1].aliases = {"cream_alias.png"};
    // One sheet is written for each format from 0 to 3, and only format 3 sets the real texture
    // file name. No texture is written, since the sheet target brings its own picture.
    for (int format = 0; format <= 3; ++format) {
        SheetOptions options;
        options.format = format;
        options.writeTexture = false;
        options.realTextureFileName = format == 3;
        testing_support::writeSheet(folder, "format" + std::to_string(format), frames, options);
    }
}

// The numbers of a steady emitter of each mode, as the particle tests describe them.
void writeParticleSeeds(const fs::path& root) {
    // Emitter type 0 is driven by speed, angle and gravity, while type 1 below is driven by radii
    // and a turning rate. The pools of 8 and 4 particles keep each run small.
    std::map<std::string, double> gravity = {{"maxParticles", 8},
                                             {"duration", -1},
                                             {"emitterType", 0},
                                             {"particleLifespan", 1},
                                             {"startParticleSize", 4},
                                             {"finishParticleSize", 2},
                                             {"speed", 30},
                                             {"speedVariance", 5},
                                             {"angle", 90},
                                             {"angleVariance", 20},
                                             {"gravityy", -10},
                                             {"startColorRed", 1},
                                             {"startColorAlpha", 1},
                                             {"finishColorAlpha", 0},
                                             {"blendFuncSource", 770},
                                             {"blendFuncDestination", 1},
                                             {"positionType", 1},
                                             {"rotationIsDir", 1}};
    std::map<std::string, double> radius = {{"maxParticles", 4},     {"duration", 2},    {"emitterType", 1},
                                            {"particleLifespan", 1}, {"maxRadius", 100}, {"minRadius", 0},
                                            {"rotatePerSecond", 90}, {"positionType", 2}};
    writeFile(root / "particle" / "gravity.plist", testing_support::particleDescription(gravity));
    writeFile(root / "particle" / "radius.plist", testing_support::particleDescription(radius, ""));
}

void writeAssetSeeds(const fs::path& root) {
    // The key has to be the one the decode target passes to the decoder, otherwise the scrambled
    // seeds would not restore to pictures.
    const int key = AssetPipeline::kScrambleKey;
    std::string png = readFile(root / "png_picture" / "translucent.png");
    std::string jpeg = readFile(root / "jpeg_picture" / "grey.jpg");
    writeFile(root / "asset_decode" / "scrambled.png", brx_ScrambleData(png, key));
    writeFile(root / "asset_decode" / "scrambled.jpg", brx_ScrambleData(jpeg, key));
    // The same picture also goes in unscrambled, so the decoder starts with input in both states.
    writeFile(root / "asset_decode" / "plain.png", png);
}

// The forms of the text readers, as their tests write them.
void writeTextSeeds(const fs::path& root) {
    // The characters are A (65), V (86) and the space (32), which has no picture but still
    // advances by 10. The font target looks up A, the space and the pair A and V, so this seed
    // reaches both the glyph and the kerning data.
    writeFile(root / "bitmap_font" / "round.fnt",
              "info face=\"Round\" size=32 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,1\n"
              "common lineHeight=40 base=30 scaleW=128 scaleH=64 pages=1 packed=0\n"
              "page id=0 file=\"round.png\"\n"
              "chars count=3\n"
              "char id=65 x=0 y=0 width=20 height=26 xoffset=1 yoffset=4 xadvance=22 page=0 chnl=15\n"
              "char id=86 x=20 y=0 width=20 height=26 xoffset=0 yoffset=4 xadvance=21 page=0 chnl=15\n"
              "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
              "kernings count=1\n"
              "kerning first=65 second=86 amount=-2\n");
    // Both keys are ones the string table target looks up, so renaming them here would turn those
    // lookups into misses.
    writeFile(root / "string_table" / "strMap.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<string>\n"
              "    <item key=\"coinUnenough\" value=\"Not enough coins!\"/>\n"
              "    <item key=\"saveTip\" value=\"Saved.\"/>\n</string>\n");
    // The press, move and release lines share the id 1, which makes them one drag from 100, 200 to
    // 150, 250.
    writeFile(root / "replay_script" / "steps.txt",
              "# a tap, a drag and the keys\ntap 360 640\nwait 2\npress 1 100 200\nmove 1 150 250\n"
              "release 1 150 250\nback\nmenu\nscreenshot shot.png\ndump tree.txt\nstats stats.txt\nend\n");
}

// Promotion replies: a good list, one with games the reader skips, a rejected code and no list.
void writePromotionSeeds(const fs::path& root) {
    const fs::path folder = root / "promotion_reply";
    writeFile(folder / "good.json",
              "{\"Code\":200,\"Data\":[{\"Name\":\"\u86cb\u7cd5;Cake\",\"StoreUrl\":\"market://details?id=a\","
              "\"ImgUrlSmall\":\"/i/a.png\",\"SN\":\"a1\"},{\"Name\":\"B\",\"StoreUrl\":\"\","
              "\"ImgUrlSmall\":\"/i/b.jpg?v=2\"}]}");
    // Each entry is unusable in its own way: a picture path starting with @, which would turn a
    // host put before it into user info and lead to another host; a name that is a number; an
    // entry that is no object; and one without a name or picture.
    writeFile(folder / "skipped.json",
              "{\"Data\":[{\"Name\":\"X\",\"StoreUrl\":\"s\",\"ImgUrlSmall\":\"@evil.example/x.png\"},"
              "{\"Name\":1,\"StoreUrl\":\"s\",\"ImgUrlSmall\":\"/x.png\"},7,{\"StoreUrl\":\"s\"}]}");
    writeFile(folder / "rejected.json", "{\"Code\":500,\"Data\":[]}");
    // The code is a string here and the data a single object where the other replies have an
    // array.
    writeFile(folder / "no_list.json", "{\"Code\":\"200\",\"Data\":{\"Name\":\"A\"}}");
}

}  // namespace

// The order matters: the asset seeds are made from the picture seeds, and the two copies at the
// end need the sheet and particle folders filled. Property lists get no seeds of their own,
// because sheets and particle descriptions are already in that format. A wrong argument count ends
// with 2 before anything is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    const fs::path root = argv[1];
    writePictureSeeds(root);
    writeSheetSeeds(root);
    writeParticleSeeds(root);
    writeAssetSeeds(root);
    writeTextSeeds(root);
    writePromotionSeeds(root);
    copySeeds(root / "sprite_sheet", root / "property_list", "sheet_");
    copySeeds(root / "particle", root / "property_list", "particle_");
    return 0;
}
