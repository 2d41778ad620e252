/*
 * Checks the photo dialog, which takes a cake out of its parent, frames it, writes the framed
 * picture to a file and hands it to the host for the album or for sharing. The first fixture taps
 * the buttons and compares the files in the writable folder, the path recorded in the settings and
 * the host calls. The host's list is emptied by reading it, so tests read it once before the tap
 * they measure. The second fixture runs the same handler on a real drawing context and looks at
 * the pixels of the picture.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "engine/base/Language.h"
#include "engine/base/Log.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/host/MessageBox.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "kit/CameraDlg.h"
#include "support/OffscreenGlFixture.h"

namespace dialog_test {
namespace {

using engine::Point;

// The buttons lie 508 below the window's centre: save 204 left of it, share on it, close 204
// right of it.
const Point kSaveBtn{360 - 204, 640 - 508};
// With the centre at (360, 640) the three buttons share the height 640 - 508 = 132, at 156, 360
// and 564 across.
const Point kShareBtn{360, 640 - 508};
const Point kCloseBtn{360 + 204, 640 - 508};
// The frame's centre, 50 above the window's.
const Point kFrameCentre{360, 690};

class CameraDlgTest : public DialogFixture {
protected:
    // The language is pinned so that the results do not depend on the one left by the
    // surroundings.
    void SetUp() override {
        DialogFixture::SetUp();
        engine::setCurrentLanguage(engine::Language::English);
        holder = engine::Node::create();
        scene->addChild(holder);
    }

    void TearDown() override {
        engine::resetCurrentLanguage();
        DialogFixture::TearDown();
    }

    // A dialog around a cake of the holder, in the running scene as the stations add it, with
    // a close callback that records what it is given.
    CameraDlg* open(bool withCake = true) {
        // The marker at (30, 40) is well away from the middle of the 200 by 160 cake, which is
        // (100, 80). A dialog that lined up the node's middle instead of the marker would be
        // caught.
        cake = withCake ? makeCake(holder, {30, 40}) : nullptr;
        CameraDlg* dialog = CameraDlg::create(cake);
        scene->addChild(dialog, CameraDlg::dialogZOrder);
        dialog->setCakeCloseCallBack([this](engine::Node* handed) {
            ++closeCalls;
            handedBack = handed;
            if (handed) {
                // Removing the cake from its parent drops that parent's reference. KeepAlive holds
                // the cake until the holder has taken it; without it the cake could be destroyed
                // between the two calls.
                engine::KeepAlive keep(handed);
                handed->removeFromParentAndCleanup(false);
                holder->addChild(handed);
            }
        });
        return dialog;
    }

    static std::string lastPicture() {
        return engine::SettingsStore::getInstance()->getStringForKey("preSaveImageFile");
    }

    // Makes the writable folder one that cannot be made, so that no picture can be written.
    void blockWritableFolder() {
        // The folder's path leads through a plain file, so creating the folder fails and with it
        // each write into it.
        const std::string blocker = folder.write("blocker", "a file, not a folder");
        engine::FileUtility::getInstance()->setWritablePath(blocker + "/pictures/");
    }

    engine::Node* holder = nullptr;
    // This pointer and handedBack do not own the cake; it lives through the node it is attached
    // to.
    engine::Node* cake = nullptr;
    engine::Node* handedBack = nullptr;
    int closeCalls = 0;
};

// The marker's world position must fall on (360, 690), the frame's centre. The cake is moved and
// not copied: the frame becomes its parent and the holder is left empty.
TEST_F(CameraDlgTest, FramesTheCakeWithItsCentreOnTheFramesCentre) {
    CameraDlg* dialog = open();
    engine::Node* frame = dialog->getFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(dialog->getChildByName(CameraDlg::frameName), frame);
    EXPECT_EQ(frame->getContentSize(), engine::Size(600, 850));
    EXPECT_EQ(frame->getPosition(), kFrameCentre);

    ASSERT_EQ(dialog->getCakeNode(), cake);
    EXPECT_EQ(cake->getParent(), frame);
    EXPECT_EQ(cake->getName(), "cupNode");
    EXPECT_EQ(cake->getLocalZOrder(), 10);
    EXPECT_TRUE(markerWorld(cake).near(kFrameCentre));
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(CameraDlgTest, BehindTheCakeLieTheKitchenWindowAndATiltedGreyShadow) {
    CameraDlg* dialog = open();
    engine::Node* frame = dialog->getFrame();
    engine::NineSliceSprite* shadow = nullptr;
    engine::WidgetScrollView* window = nullptr;
    int corners = 0;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The parts are recognised by type and the corners by the frame they show, so the test does
    // not depend on the order of the children.
    for (engine::Node* child : frame->getChildren()) {
        if (auto* nine = dynamic_cast<engine::NineSliceSprite*>(child)) shadow = nine;
        if (auto* view = dynamic_cast<engine::WidgetScrollView*>(child)) window = view;
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->isFrameDisplayed(frames->getSpriteFrameByName("tankuang_paizhao_1_1.png"))) ++corners;
    }
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getLocalZOrder(), -1);
    EXPECT_EQ(shadow->getRotation(), -5.0f);
    EXPECT_EQ(shadow->getOpacity(), 200);
    EXPECT_EQ(shadow->getColour(), engine::Colour3::grey);
    EXPECT_EQ(shadow->getContentSize(), engine::Size(600, 850));
    ASSERT_NE(window, nullptr);
    // 0.84 of 600 is 504 and 0.86 of 850 is 731. The comparison has no tolerance, so the dialog's
    // own products must give the same floats.
    EXPECT_TRUE(window->getContentSize().width == 0.84f * 600 && window->getContentSize().height == 0.86f * 850);
    EXPECT_EQ(window->getChildrenCount(), 1u);
    EXPECT_EQ(corners, 2);
}

TEST_F(CameraDlgTest, WithoutACakeTheFrameStaysEmptyAndCloseHandsBackNone) {
    // This cake has no parent, and the dialog leaves such a cake alone: it reports none and the
    // node stays loose.
    engine::Node* loose = makeCake(nullptr, {0, 0});
    CameraDlg* dialog = CameraDlg::create(loose);
    scene->addChild(dialog, CameraDlg::dialogZOrder);
    EXPECT_EQ(dialog->getCakeNode(), nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
    // The first dialog goes before the second opens, so the close tap below can only land on the
    // one with the callback.
    dialog->removeFromParent();

    open(false);
    tap(kCloseBtn);
    // The callback runs even when there is no cake, and is given null.
    EXPECT_EQ(closeCalls, 1);
    EXPECT_EQ(handedBack, nullptr);
}

TEST_F(CameraDlgTest, SaveWritesTheFramedPictureAndCopiesItToTheAlbum) {
    CameraDlg* dialog = open();
    // Empties the list of calls made while the dialog was built.
    hostCalls();
    tap(kSaveBtn);

    const std::vector<std::string> files = writtenFiles();
    ASSERT_EQ(files.size(), 1u);
    // Six numbers joined by underscores, the first of four digits and the others of one or two, so
    // the name may be written with or without leading zeros.
    EXPECT_TRUE(std::regex_match(files[0], std::regex(R"(\d{4}_\d{1,2}_\d{1,2}_\d{1,2}_\d{1,2}_\d{1,2}\.png)")))
        << files[0];
    const std::string fullPath = writable + files[0];
    EXPECT_EQ(lastPicture(), fullPath);
    // The host gets the full path and the bare file name, in this order.
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"copyToPhoto " + fullPath + " " + files[0]});
    EXPECT_EQ(engine::recordedMessages(), (std::vector<engine::ShownMessage>{{"saveTip", ""}}));

    engine::Image picture;
    // Reading the file back shows that it is a complete image of the frame's size and not just an
    // entry in the folder.
    ASSERT_TRUE(picture.initWithImageFile(fullPath));
    EXPECT_EQ(picture.getSize(), engine::Size(600, 850));
    EXPECT_FALSE(dialog->getIsBusy());
    // After the picture is taken the frame must stand at its usual place again.
    EXPECT_EQ(dialog->getFrame()->getPosition(), kFrameCentre);
}

// The earlier picture is both on disk and recorded as the last one, so the first save has
// something to replace. Should both saves get the same file name, the second overwrites the first
// and the count of one file still holds.
TEST_F(CameraDlgTest, TwoSavesInARowAskTheAlbumTwiceAndLeaveOnlyTheSecondPicture) {
    folder.write("writable/old.png", "an earlier picture");
    engine::SettingsStore::getInstance()->setStringForKey("preSaveImageFile", writable + "old.png");
    open();
    hostCalls();
    tap(kSaveBtn);
    tap(kSaveBtn);
    int copies = 0;
    // rfind with position 0 matches only at the start of the line, so this counts calls by the
    // method's name.
    for (const std::string& call : hostCalls()) copies += call.rfind("copyToPhoto ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(copies, 2);
    const std::vector<std::string> files = writtenFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(lastPicture(), writable + files[0]);
}

// Sharing does not reuse the recorded picture: a new file is written, the old one goes and the
// record moves to the new path. Unlike saving, it shows no message.
TEST_F(CameraDlgTest, ShareWritesANewPictureInPlaceOfTheLastAndSharesItsPath) {
    folder.write("writable/saved.png", "the picture saved before");
    engine::SettingsStore::getInstance()->setStringForKey("preSaveImageFile", writable + "saved.png");
    CameraDlg* dialog = open();
    hostCalls();
    tap(kShareBtn);

    const std::vector<std::string> files = writtenFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files[0], "saved.png");
    const std::string fullPath = writable + files[0];
    EXPECT_EQ(lastPicture(), fullPath);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"doShareImage " + fullPath + "  "});
    EXPECT_TRUE(engine::recordedMessages().empty());
    EXPECT_FALSE(dialog->getIsBusy());
    EXPECT_EQ(dialog->getFrame()->getPosition(), kFrameCentre);
}

// The record must keep naming the earlier picture when the new one fails, for both buttons. The
// busy flag has to fall on the failing path too, or the dialog would refuse every later request.
TEST_F(CameraDlgTest, APictureThatCannotBeWrittenIsNeitherSharedNorRecorded) {
    engine::SettingsStore::getInstance()->setStringForKey("preSaveImageFile", writable + "saved.png");
    CameraDlg* dialog = open();
    blockWritableFolder();
    hostCalls();
    tap(kShareBtn);
    EXPECT_TRUE(hostCalls().empty());
    EXPECT_EQ(lastPicture(), writable + "saved.png");
    EXPECT_FALSE(dialog->getIsBusy());

    // Saving reports the failed album copy and, like sharing, can be asked for again.
    tap(kSaveBtn);
    EXPECT_TRUE(hostCalls().empty());
    EXPECT_EQ(engine::recordedMessages(), (std::vector<engine::ShownMessage>{{"saveFaild", ""}}));
    EXPECT_FALSE(dialog->getIsBusy());
    EXPECT_EQ(lastPicture(), writable + "saved.png");
}

TEST_F(CameraDlgTest, ButtonsPressedWhileARequestRunsDoNothing) {
    CameraDlg* dialog = open();
    blockWritableFolder();
    // The failing write logs while its request still runs; the test presses both buttons then.
    int writeFailures = 0;
    bool busyDuringRequest = false;
    // The sink runs inside the write, while the share is still under way, which gives the test a
    // moment to press buttons in the middle of a request. It captures locals by reference, so it
    // is removed before they go out of scope.
    engine::setLogSink([&](const std::string& line) {
        // Other log lines pass by, so the buttons are pressed only at the failing write.
        if (line.rfind("Image: cannot write", 0) != 0) return;
        ++writeFailures;
        busyDuringRequest = dialog->getIsBusy();
        dialog->shareCallBack(nullptr);
        dialog->saveCallBack(nullptr);
    });
    hostCalls();
    tap(kShareBtn);
    engine::setLogSink(nullptr);
    // A press that was not ignored would start another write, fail again and raise this above 1.
    EXPECT_EQ(writeFailures, 1);
    EXPECT_TRUE(busyDuringRequest);
    EXPECT_TRUE(hostCalls().empty());
    EXPECT_TRUE(engine::recordedMessages().empty());
    EXPECT_FALSE(dialog->getIsBusy());
}

TEST_F(CameraDlgTest, CloseHandsTheCakeBackAndRemovesTheDialog) {
    CameraDlg* dialog = open();
    // Keeps the dialog alive after the tap, so its parent and cake can still be read.
    engine::Retained<CameraDlg> held(dialog);
    tap(kCloseBtn);
    EXPECT_EQ(closeCalls, 1);
    EXPECT_EQ(handedBack, cake);
    EXPECT_EQ(cake->getParent(), holder);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // Once the cake is handed back the dialog must forget it, since the holder is the owner now.
    EXPECT_EQ(dialog->getCakeNode(), nullptr);
}

TEST_F(CameraDlgTest, CloseWithoutACallbackOnlyRemovesTheDialogAndTheCakeGoesWithIt) {
    std::vector<std::string> journal;
    auto* spyCake = testing_support::SpyNode::create("cake", &journal);
    // The spy needs a parent, because a parentless cake would not be taken over.
    holder->addChild(spyCake);
    scene->addChild(CameraDlg::create(spyCake), CameraDlg::dialogZOrder);
    // Counted with the dialog already in the scene, so exactly one child fewer is expected after
    // closing.
    const std::size_t sceneChildren = scene->getChildrenCount();
    tap(kCloseBtn);
    // A tick passes before the journal is read, so that releases put off to the end of a frame
    // have happened.
    tick();
    EXPECT_EQ(scene->getChildrenCount(), sceneChildren - 1);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    ASSERT_FALSE(journal.empty());
    // With no callback nobody takes the cake back, so it is destroyed together with the dialog
    // that held it.
    EXPECT_EQ(journal.back(), "cake.destroyed");
}

// Both caches are checked: the frames by name and the sheet's texture by its path. Either one left
// behind would keep the picture in memory.
TEST_F(CameraDlgTest, TheDestroyedDialogFreesItsSheet) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    CameraDlg* dialog = open();
    EXPECT_NE(frames->getSpriteFrameByName("tankuang_paizhao_2.png"), nullptr);
    dialog->removeFromParent();
    tick();
    EXPECT_EQ(frames->getSpriteFrameByName("tankuang_paizhao_2.png"), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey("img/dlgs/cameradlg/cameradlg.png"), nullptr);
}

TEST_F(CameraDlgTest, TheDialogSwallowsEveryTouchItsButtonsLeave) {
    int reached = 0;
    // The sprite sits at order 1 behind the dialog, and the tap goes to its own position, so it
    // would count the touch if the dialog let it through.
    auto* behind = MySprite::create("#icon.png", [&reached](engine::Node*) { ++reached; });
    behind->setPosition(vec2Creater(0, -400));
    scene->addChild(behind, 1);
    open();
    tap(vec2Creater(0, -400));
    EXPECT_EQ(reached, 0);
}

// The photo dialog on a real GL context (Mesa's off-screen EGL), where the picture is drawn by
// the renderer's queue: the handlers make the renderer run it before they return. Tests skip
// where there is no context.
class CameraDlgPictureTest : public testing_support::OffscreenGlFixture<DialogFixture> {
protected:
    void SetUp() override {
        OffscreenGlFixture::SetUp();
        // The skip leaves SetUp at once, so the scene is not created and the test's body does not
        // run.
        if (!startDrawing("photo", engine::Size(180, 320), engine::Size(720, 1280)))
            GTEST_SKIP() << "no off-screen GL context here";
        scene = runScene();
    }

    // A cake of one opaque colour, 100 points square, with its centre marker in its middle.
    engine::Node* solidCake(engine::Colour4 colour) {
        testing_support::writePng(folder.path(), "cake.png", 100, 100, colour);
        engine::Sprite* cake = engine::Sprite::create("cake.png");
        engine::Node* marker = engine::Node::create();
        // (50, 50) is the middle of the 100 by 100 picture, so lining up the marker also puts the
        // colour in the middle of the frame.
        marker->setPosition(50, 50);
        cake->addChild(marker, 0, std::string(cakeCenterMarkerName));
        // The cake goes into the scene first, as the dialog takes over only a cake that has a
        // parent.
        scene->addChild(cake);
        return cake;
    }
};

TEST_F(CameraDlgPictureTest, TheSharedPictureShowsTheCakeInTheMiddleOfTheFrame) {
    const engine::Colour4 red{230, 20, 20, 255};
    CameraDlg* dialog = CameraDlg::create(solidCake(red));
    scene->addChild(dialog, CameraDlg::dialogZOrder);
    tick();
    hostCalls();
    // The handler is called directly and no tick follows before the checks, so a picture left for
    // a later frame would be missed here.
    dialog->shareCallBack(nullptr);
    // Written, recorded and shared before the handler returned.
    EXPECT_FALSE(dialog->getIsBusy());
    const std::vector<std::string> files = writtenFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"doShareImage " + writable + files[0] + "  "});

    engine::Image picture;
    ASSERT_TRUE(picture.initWithImageFile(writable + files[0]));
    ASSERT_EQ(picture.getSize(), engine::Size(600, 850));
    // (300, 425) is half of 600 by 850. A cake 100 points square around it reaches 50 pixels each
    // way, from 375 to 475 in height, so the pixel at height 300 lies outside it.
    const engine::Colour4 middle = picture.getPixel(300, 425);
    EXPECT_EQ(middle, red);
    // Beyond the cake, the kitchen shows through the window.
    EXPECT_NE(picture.getPixel(300, 300), red);
    // An alpha above 0 shows that something was drawn there and the spot is not just empty.
    EXPECT_GT(picture.getPixel(300, 300).a, 0);
    EXPECT_EQ(dialog->getFrame()->getPosition(), kFrameCentre);
    tick();
}

}  // namespace
}  // namespace dialog_test
