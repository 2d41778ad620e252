#pragma once

#include <ctime>
#include <string>

namespace engine {
class CallFunction;
class Node;
class RenderTexture;
}  // namespace engine

// Saving what a node shows as a PNG picture in the writable folder.
//
// Only the latest picture stays on the device: the settings key "preSaveImageFile" holds the
// full path of the last picture written, and every save deletes that file before it writes its
// own. The photo dialog's own writer shares the key, the name and the drawing through the
// helpers below.

// The settings key holding the full path of the last picture written.
extern const char* const brx_PreSaveImageFileKey;

// The name of a picture saved at a local time: year, month (1 to 12), day, hour, minute and
// second joined by '_' without leading zeros, such as "2024_3_5_9_7_3.png".
std::string brx_PictureFileName(const std::tm& localTime);

// A render texture of the node's content size (each side cut to a whole number) with 32-bit
// colour and a depth and stencil buffer, into which the node is drawn as if the texture were its
// parent. The drawing is queued with the renderer like any other. Auto-released; null (with a log
// line) for a null node or one smaller than a point.
engine::RenderTexture* brx_DrawNodeToTexture(engine::Node* node);

// Deletes the file that "preSaveImageFile" names, if any; a failed deletion is ignored and the
// key is left as it is.
void brx_DeletePreviousPicture();

// Records the full path of the picture just written as the one the next save deletes.
void brx_RememberSavedPicture(const std::string& fullPath);

// Saves the node's picture as a PNG in the writable folder under `fileName` (a name from the
// local time when it is empty), after deleting the previous picture.
//
// The file is written when the renderer next runs its queued commands (at once headless); then
// "preSaveImageFile" is set to its full path, `done` runs (retained until then; may be null),
// and with `copyToAlbum` the host copies the picture into the photo album; with `showTip` as
// well, the message "saveTip" or "saveFaild" from the string table tells the result. A picture
// that cannot be made or written leaves the key as it was and asks the host for no copy; `done`
// still runs, and the copy counts as failed.
void brx_SaveToFile(engine::Node* node, engine::CallFunction* done, const std::string& fileName, bool copyToAlbum,
                    bool showTip);

// The same without an end action, saved under `folder` + `fileName` inside the writable folder
// (no separator is added between the two); a name from the local time stands in for an empty
// `fileName`.
void brx_SaveToFile(engine::Node* node, const std::string& fileName, bool copyToAlbum, bool showTip,
                    const std::string& folder);
