#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "foundation/BasicLayer.h"

namespace engine {
class CallFunction;
class Node;
}  // namespace engine

// The photo dialog that ends a cake made freely: the cake in a photo frame over a cut-out of the
// kitchen, with a tilted grey copy of the frame behind it, and three buttons: save the framed
// picture into the photo album, share it through the host application, and close, which hands
// the cake back through `cakeCloseCallBack` and removes the dialog.
//
// Saving and sharing each write the framed picture into the writable folder, replacing the one
// written before ("preSaveImageFile" names it, for this dialog and `brx_SaveToFile` alike). Each
// request is complete before its handler returns, because the renderer is made to run at once.
class CameraDlg : public BasicLayer {
public:
    // What the close button hands the cake to (none when the dialog holds no cake).
    using CakeCloseCallBack = std::function<void(engine::Node*)>;

    // The z order at which the stations add the dialog to the running scene.
    static constexpr int dialogZOrder = 200;
    // The frame's name and size.
    static constexpr const char* frameName = "bg";
    static constexpr float frameWidth = 600;
    static constexpr float frameHeight = 850;
    // The name the cake takes in the frame.
    static constexpr const char* cakeName = "cupNode";

    // A dialog around the cake (taken from its parent; none leaves the frame empty); the caller
    // adds it to the running scene and sets the close callback. Auto-released.
    static CameraDlg* create(engine::Node* cake);

    // Takes the sheet out of the frame cache and frees its texture.
    ~CameraDlg() override;

    using BasicLayer::init;
    // The plain layer, the sheet and the view. Always true; `create` does not use it.
    virtual bool init(engine::Node* cake);
    // The cake shown; none when none was taken over.
    virtual engine::Node* getCakeNode() const;
    virtual void setCakeNode(engine::Node* node);

    // Not busy, and the sheet loaded.
    void initData();
    // Builds the dialog around the cake.
    void initView(engine::Node* cake);

    // The save button: the framed picture into the writable folder and the photo album, with
    // the album's answer shown to the player; nothing while a request runs.
    void saveCallBack(engine::Node* button);
    // The share button: the framed picture written and, once written, handed to the host to
    // share; nothing while a request runs.
    void shareCallBack(engine::Node* button);
    // The close button: the cake goes to the close callback, when set (the dialog then holds it
    // no more), and the dialog removes itself. It does not wait for a request.
    void closeBtnCallBack(engine::Node* button);

    // The dialog's own picture writer: draws the node into a picture of its content size, names
    // it from the local time when no name is given, deletes the previous picture and writes the
    // new one. Only a picture that was written becomes the previous picture and runs `done`;
    // the dialog's request ends either way. The two flags are not used.
    void saveToFile(engine::Node* node, engine::CallFunction* done, std::string fileName, bool, bool);

    // The close callback, set by the station that opens the dialog.
    void setCakeCloseCallBack(CakeCloseCallBack callBack);
    // True from a save or share request until its completion has run.
    bool getIsBusy() const { return isBusy; }
    // The photo frame.
    engine::Node* getFrame() const { return frame; }

    std::string typeName() const override { return "CameraDlg"; }

protected:
    CameraDlg() = default;

private:
    // Moves the frame so that its content covers the picture's rectangle from its parent's
    // origin; gives the position to restore.
    engine::Point prepareFrame();
    // Has the renderer run its queued commands now, so that a queued save completes.
    static void runQueuedDrawing();
    // Hands the last picture written to the host to share.
    static void shareLastPicture();
    // Takes the cake over into the frame with its centre on the frame's centre.
    void takeCake(engine::Node* cake);
    // The photo frame and its tilted grey shadow.
    void addFrame();
    // The kitchen picture, clipped to the photo area.
    void addKitchenWindow();
    // The two corner pictures on the frame's top edge.
    void addCorners();
    // The save, share and close buttons.
    void addButtons();
    // A save or share request has run its course.
    void endRequest() { isBusy = false; }

    engine::Node* cakeNode = nullptr;  // a child of the frame
    CakeCloseCallBack cakeCloseCallBack;
    bool isBusy = false;
    engine::Node* frame = nullptr;  // a child
};
