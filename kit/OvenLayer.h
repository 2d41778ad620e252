#pragma once

#include <string>

#include "engine/ui/TouchWidget.h"
#include "foundation/BasicLayer.h"

namespace engine {
class Node;
class Sprite;
class WidgetButton;
}  // namespace engine

// The oven every cake passes through between pouring and decorating.
//
// It slides a plate carrying the cup into the oven and closes the door; the player turns the
// left knob and then the right knob; the cake bakes for five seconds while its picture "cakeSp"
// becomes half-baked and then baked; then the cup goes back to the parent controller through
// `CakeLayer::toPaperLayer`, which removes the oven. The two-tier cake rides an upper cup on a
// second plate, bakes it too and leaves it on that plate.
class OvenLayer : public BasicLayer {
public:
    // Seconds from the right knob's turn ending to the hand-back.
    static constexpr float bakeSeconds = 5.0f;

    // An oven around the cup with the two frame names (without "#") the cake picture takes while
    // baking; auto-released. Null when there is no cup.
    static OvenLayer* create(engine::Node* cup, const std::string& halfBakedFrame, const std::string& bakedFrame);
    // The same for the two-tier cake, whose upper cup rides a second plate.
    static OvenLayer* create(engine::Node* cup, engine::Node* upCup, const std::string& halfBakedFrame,
                             const std::string& bakedFrame);

    ~OvenLayer() override;

    using BasicLayer::init;
    // A plain layer, the oven's sheets and the screen; the plate starts sliding in. Always true.
    virtual bool init(engine::Node* cup, engine::Node* upCup);

    // The lower, or only, cup.
    virtual engine::Node* getCupNode() const;
    virtual void setCupNode(engine::Node* node);
    // The upper cup of the two-tier cake; null otherwise.
    virtual engine::Node* getupCupNode() const;
    virtual void setupCupNode(engine::Node* node);

    // Adds the oven's sprite sheets to the frame cache; no hint hand yet.
    void initData();
    // Builds the screen, puts the cups on their plates and starts the slide.
    void initView(engine::Node* cup, engine::Node* upCup);
    // Both knobs' touch listener: the first movement of a touch on an enabled knob turns it.
    void touch_callBack(engine::Node* sender, engine::TouchWidget::TouchEventType type);
    // Points the hint hand at the left knob (true) or the right knob (false) and enables that knob.
    void show_tip(bool firstKnob);
    // The baking sequence, ending with the hand-back.
    void warm_cake();
    // Gives the lower cup, at (0, 0), to the parent controller.
    void take_cupNode();

    std::string typeName() const override { return "OvenLayer"; }

protected:
    OvenLayer() = default;

private:
    // The knob's widget button, named, rotated, disabled, listening through `touch_callBack`.
    engine::WidgetButton* addKnob(const char* name, float x, float rotation);
    // Adds the cup to the plate so that its design point lands on the plate's centre, and hides
    // its dish and shadow.
    void putCupOnPlate(engine::Node* cup, engine::Node* plate, const engine::Point& designPoint);
    // The plate's wait, then its shrink and slide into the oven; the door closes after it when asked.
    void slidePlateIn(engine::Node* plate, float targetY, bool closeDoorAfter);
    // The door closing, then the hint at the left knob.
    void closeDoor();
    // Turns a knob to an angle at the knobs' speed, then runs the next step.
    void turnKnob(engine::WidgetButton* knob, float toDegrees, void (OvenLayer::*next)());
    // The step after the left knob's turn, and after the right knob's.
    void afterLeftKnob();
    // Shows the frame in the "cakeSp" of the lower cup and of the upper cup, when present.
    void showCakeFrame(const std::string& frame);
    // The glow that fades up while the cake changes and down again, then the hand-back.
    void runGlow();
    // Puts the hint hand beside a knob and shows it.
    void pointAt(engine::WidgetButton* knob);

    engine::Node* cupNode = nullptr;    // a child of the plate while in the oven
    engine::Node* upCupNode = nullptr;  // a child of the upper plate
    std::string halfBakedFrame;
    std::string bakedFrame;
    engine::WidgetButton* leftBtn = nullptr;   // a child
    engine::WidgetButton* rightBtn = nullptr;  // a child
    engine::Sprite* tipSp = nullptr;           // a child
};
