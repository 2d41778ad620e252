#include "guilib/Classes/gui/brxSaveFunctions.h"

#include <cmath>

#include "engine/action/CallFunction.h"
#include "engine/base/Log.h"
#include "engine/fs/FileUtility.h"
#include "engine/host/MessageBox.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "engine/store/SettingsStore.h"
#include "foundation/CPlatformDelegate.h"
#include "foundation/CStrinCfg.h"
#include "guilib/Classes/gui/brxSystemFunctions.h"

const char* const brx_PreSaveImageFileKey = "preSaveImageFile";

namespace {

// The part of a path after its last '/', or the whole path when it has none.
std::string fileNameOf(const std::string& fullPath) {
    const std::string::size_type slash = fullPath.rfind('/');
    return slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
}

std::string nameOrTimeName(const std::string& fileName) {
    return fileName.empty() ? brx_PictureFileName(brx_GetTimeInfo()) : fileName;
}

// Tells the player whether the picture reached the photo album.
void showAlbumResult(bool copied) { engine::showMessageBox(getLocalString(copied ? "saveTip" : "saveFaild"), ""); }

// What follows the writing of a picture, written or not. Only a picture that exists is recorded
// and offered to the host for the album: a failed write keeps the path of the last good picture,
// and reports the album copy as failed.
void finishSave(engine::CallFunction* done, bool saved, const std::string& fullPath, bool copyToAlbum, bool showTip) {
    if (saved) {
        brx_RememberSavedPicture(fullPath);
    } else {
        engine::log("save image faild: %s", fullPath.c_str());
    }
    if (done) done->execute();
    if (!copyToAlbum) return;
    const bool copied = saved && CPlatformDelegate::getInstance()->doCopyPictureToPhoto(fullPath, fileNameOf(fullPath));
    if (showTip) showAlbumResult(copied);
}

void saveNodePicture(engine::Node* node, engine::CallFunction* done, const std::string& name, bool copyToAlbum,
                     bool showTip) {
    engine::RenderTexture* texture = brx_DrawNodeToTexture(node);
    if (!texture) {
        finishSave(done, false, engine::FileUtility::getInstance()->getWritablePath() + name, copyToAlbum, showTip);
        return;
    }
    // The render texture keeps the end action alive until its completion runs.
    if (done) texture->setUserObject(done);
    brx_DeletePreviousPicture();
    texture->saveToFile(
        name, [copyToAlbum, showTip](engine::RenderTexture* written, bool saved, const std::string& fullPath) {
            auto* end = dynamic_cast<engine::CallFunction*>(written->getUserObject());
            finishSave(end, saved, fullPath, copyToAlbum, showTip);
        });
}

}  // namespace

std::string brx_PictureFileName(const std::tm& localTime) {
    return std::to_string(localTime.tm_year + 1900) + "_" + std::to_string(localTime.tm_mon + 1) + "_" +
           std::to_string(localTime.tm_mday) + "_" + std::to_string(localTime.tm_hour) + "_" +
           std::to_string(localTime.tm_min) + "_" + std::to_string(localTime.tm_sec) + ".png";
}

engine::RenderTexture* brx_DrawNodeToTexture(engine::Node* node) {
    if (!node) {
        engine::log("brx_DrawNodeToTexture: no node to draw");
        return nullptr;
    }
    const engine::Size& size = node->getContentSize();
    const int width = static_cast<int>(std::trunc(size.width));
    const int height = static_cast<int>(std::trunc(size.height));
    engine::RenderTexture* texture = engine::RenderTexture::create(
        width, height, engine::Texture::PixelFormat::RGBA8888, engine::RenderTexture::DepthStencil::Depth24Stencil8);
    if (!texture) return nullptr;
    // A cleared start, depth and stencil included, so clipping nodes inside draw as on screen.
    texture->beginWithClear(0, 0, 0, 0, 1, 0);
    texture->drawNode(node);
    texture->end();
    return texture;
}

void brx_DeletePreviousPicture() {
    const std::string previous = engine::SettingsStore::getInstance()->getStringForKey(brx_PreSaveImageFileKey);
    if (!previous.empty()) engine::FileUtility::getInstance()->removeFile(previous);
}

void brx_RememberSavedPicture(const std::string& fullPath) {
    engine::SettingsStore::getInstance()->setStringForKey(brx_PreSaveImageFileKey, fullPath);
}

void brx_SaveToFile(engine::Node* node, engine::CallFunction* done, const std::string& fileName, bool copyToAlbum,
                    bool showTip) {
    saveNodePicture(node, done, nameOrTimeName(fileName), copyToAlbum, showTip);
}

void brx_SaveToFile(engine::Node* node, const std::string& fileName, bool copyToAlbum, bool showTip,
                    const std::string& folder) {
    saveNodePicture(node, nullptr, folder + nameOrTimeName(fileName), copyToAlbum, showTip);
}
