#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "guilib/Classes/gui/brxUIDialog.h"

namespace engine {
class CallFunction;
class Node;
}  // namespace engine

class brxUIButton;

// The UI library's modal message dialog: a panel with a title and one or two buttons. A button
// hides the box and then runs its callback, a call-function action the box retains and whose
// target it sets to the box first.
//
// The panel picture and the button pictures come from class-wide tables that must be filled
// before a box is made; the tables keep their own copies of the names.
//
// Making a box sets the library's label defaults to white text of 25 points, for every later
// library label too.
class brxUIMessageBox : public brxUIDialog {
public:
    // The pictures of a button, in the order `brxUIButton::create` takes them.
    enum eButtonStateImage { kNormal = 0, kPressed = 1, kNormalTitle = 2, kPressedTitle = 3, kStateImageCount = 4 };

    // A box with one button from the left-button pictures, on the background picture (the
    // default panel picture for null), sized width × height unless either is -1. The caller
    // owns the result (it is not auto-released).
    static brxUIMessageBox* createWithOneButton(const char* background, int width, int height);
    // The same with a left and a right button, both at 1.3 times their size. The caller owns it.
    static brxUIMessageBox* createWithTwoButtons(const char* background, int width, int height);
    // There is no input box: always null.
    static brxUIMessageBox* createWithInputBox(const std::string& text, int kind);

    // Releases both callbacks.
    ~brxUIMessageBox() override;

    // Places the buttons on the panel (one in the middle, two at a quarter and three quarters of
    // its width, more where they stand), raised by the button offset, tagged by their index.
    // Null entries are skipped.
    bool initWithNode(const std::vector<engine::Node*>& nodes);

    // The title: a library label of the text, or a node (null only removes the old title). It
    // is centred at two thirds of the panel's height, raised by the title offset; a label is
    // kept within 0.9 of the panel's width and centred.
    void setTitle(const std::string& text);
    void setTitle(engine::Node* node);
    engine::Node* getTitle() const { return title; }

    // The clicks of the left (or only) and the right button: hide, then the callback.
    void onLeftBtnClicked(engine::Node* sender);
    void onRightBtnClicked(engine::Node* sender);

    // Offsets added to the title's and the buttons' y, for titles set and buttons placed later.
    void setTitelSpaceY(int space) { titelSpaceY = space; }
    void setBtnSpaceY(int space) { btnSpaceY = space; }
    // The left button when true, else the right one (null for a one-button box).
    brxUIButton* getBtn(bool left) const;
    void setLeftBtnScale(float scale);
    void setRightBtnScale(float scale);

    // Sets the dimming colour now and for every later `show`.
    void initColor(const engine::Colour4& colour);

    // The default panel picture; null forgets it.
    static void setMessageBoxBackground(const char* name);
    // One picture of the left or the right button; null forgets it, an index outside the table
    // is ignored.
    static void setLeftButtonStateImageWithEvent(int index, const char* name);
    static void setRightButtonStateImageWithEvent(int index, const char* name);

    // The callbacks of the left and the right button (retained; setting the held one does
    // nothing).
    virtual engine::CallFunction* getLeftBtnTouchCallback();
    virtual void setLeftBtnTouchCallback(engine::CallFunction* action);
    virtual engine::CallFunction* getRightBtnTouchCallback();
    virtual void setRightBtnTouchCallback(engine::CallFunction* action);

    std::string typeName() const override { return "brxUIMessageBox"; }

protected:
    // A window-sized dimming layer with the panel; see `createWithOneButton`.
    brxUIMessageBox(const char* background, int width, int height);

    engine::CallFunction* leftBtnTouchCallback = nullptr;   // retained
    engine::CallFunction* rightBtnTouchCallback = nullptr;  // retained
    int titelSpaceY = 0;
    int btnSpaceY = 0;
    engine::Node* title = nullptr;       // a child of the panel
    brxUIButton* leftButton = nullptr;   // a child of the panel once placed
    brxUIButton* rightButton = nullptr;  // a child of the panel once placed
    std::vector<engine::Retained<engine::Node>> buttons;

    using ButtonImages = std::array<std::string, kStateImageCount>;
    // Copies of the names given; an empty name is unset.
    static std::string m_dialogBackgroundImage;
    static ButtonImages m_leftBtnImages;
    static ButtonImages m_rightBtnImages;

private:
    // A button of the four pictures whose click runs the member handler of this box.
    brxUIButton* makeButton(const ButtonImages& images, int tag, void (brxUIMessageBox::*onClick)(engine::Node*));
    // Hides the box, then runs the callback with the box as target.
    void closeWith(engine::CallFunction* callback);
    static void storeImage(ButtonImages& images, int index, const char* name);
};

// Shows a one-button box of the text on the running scene, at z-order 500 on a 400 × 420 panel
// of "lb_piece05.png". The running scene holds the only reference, so the box is freed once
// its button has hidden it.
void brxShowMessageBox(const std::string& text);
