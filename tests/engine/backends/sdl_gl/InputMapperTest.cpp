/*
 * Feeds SDL events to the input mapper and checks what reaches the engine's input: pointer events,
 * driving controls, tilt, the back key and bound buttons. Most events are built by hand and passed
 * straight to handle(); the game controller test goes through SDL's own queue with a virtual
 * device. The fixture uses a drawable twice the window's size, so positions show whether scaling
 * and the flip of the y axis were applied. A derived fixture adds a full-screen ad, which takes
 * input before the game does.
 */
#include "engine/backends/sdl_gl/InputMapper.h"

#include <gtest/gtest.h>

#include "engine/scenefile/ComponentRegistry.h"
#include "engine/ui/AdScreenLayout.h"
#include "engine/ui/UiComponents.h"
#include "support/EngineFixture.h"

namespace {

using engine::AdScreen;
using engine::PointerEvent;
using engine::sdl_gl::InputMapper;

// Positions are in window units from the top left. `which` names the device: 0 stands for an
// ordinary mouse here, and SDL_TOUCH_MOUSEID marks an event that SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, with y growing downwards.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Sets only the scancode, so the mapper has to recognise keys by their position and not by the
// character. The repeat flag stays 0, which makes it a fresh press.
SDL_Event keyEvent(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

class InputMapperTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        mapper = std::make_unique<InputMapper>(*engine);
        // A window of 640 by 360 with a drawable of 1280 by 720: one window unit is two pixels on
        // each axis.
        mapper->setScreen({640, 360}, {1280, 720});
        engine->input().setScreenSize({1280, 720});
    }
    void press(SDL_Scancode code) { mapper->handle(keyEvent(SDL_KEYDOWN, code)); }
    void release(SDL_Scancode code) { mapper->handle(keyEvent(SDL_KEYUP, code)); }
    // Refers to the engine's live list, which gathers events while no frame is run; that is why
    // tests can count them all at the end.
    const std::vector<PointerEvent>& pointers() const { return engine->input().pointerEvents(); }

    std::unique_ptr<InputMapper> mapper;
};

TEST_F(InputMapperTest, MousePressesArePointerZeroInDrawablePixelsFromTheBottomLeft) {
    mapper->handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 110;
    move.motion.y = 50;
    mapper->handle(move);
    mapper->handle(mouseButton(SDL_MOUSEBUTTONUP, 110, 50));
    ASSERT_EQ(pointers().size(), 3u);
    EXPECT_EQ(pointers()[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(pointers()[0].pointerId, 0);
    // x is 100 * 2 = 200. y is doubled and then measured from the bottom: 720 - 50 * 2 = 620.
    EXPECT_EQ(pointers()[0].position, glm::vec2(200.0f, 620.0f));
    EXPECT_EQ(pointers()[1].type, PointerEvent::Type::Move);
    EXPECT_EQ(pointers()[2].type, PointerEvent::Type::Up);
}

TEST_F(InputMapperTest, MouseMovesWithNoButtonHeldAreNotPointerEvents) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    mapper->handle(move);
    EXPECT_TRUE(pointers().empty());
}

TEST_F(InputMapperTest, MouseEventsSynthesisedFromATouchAreNotCountedTwice) {
    mapper->handle(finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
    // The same touch once more, as a mouse press: (160, 270) in window units is the spot (0.25,
    // 0.75) of the window. Counted as well, it would press the same place a second time.
    mapper->handle(mouseButton(SDL_MOUSEBUTTONDOWN, 160, 270, SDL_TOUCH_MOUSEID));
    ASSERT_EQ(pointers().size(), 1u);
    // Fingers are numbered from 1, as 0 belongs to the mouse.
    EXPECT_EQ(pointers()[0].pointerId, 1);
    // x is 0.25 * 1280 = 320. y is 0.75 * 720 = 540 from the top, which is 180 from the bottom.
    EXPECT_EQ(pointers()[0].position, glm::vec2(320.0f, 180.0f));
}

TEST_F(InputMapperTest, EachFingerHasItsOwnPointerAndALiftedFingersIdIsReused) {
    mapper->handle(finger(SDL_FINGERDOWN, 501, 0.1f, 0.9f));  // the wheel
    mapper->handle(finger(SDL_FINGERDOWN, 502, 0.9f, 0.9f));  // the pedal
    // Lifting 501 frees pointer 1, which 503 takes next, while 502 keeps pointer 2 throughout. A
    // finger must not change its number while it is down, or the game would lose track of what it
    // holds.
    mapper->handle(finger(SDL_FINGERUP, 501, 0.1f, 0.9f));
    mapper->handle(finger(SDL_FINGERDOWN, 503, 0.5f, 0.5f));
    mapper->handle(finger(SDL_FINGERMOTION, 502, 0.8f, 0.9f));
    ASSERT_EQ(pointers().size(), 5u);
    EXPECT_EQ(pointers()[0].pointerId, 1);
    EXPECT_EQ(pointers()[1].pointerId, 2);
    EXPECT_EQ(pointers()[2].type, PointerEvent::Type::Up);
    EXPECT_EQ(pointers()[2].pointerId, 1);
    EXPECT_EQ(pointers()[3].pointerId, 1);
    EXPECT_EQ(pointers()[4].type, PointerEvent::Type::Move);
    EXPECT_EQ(pointers()[4].pointerId, 2);
}

TEST_F(InputMapperTest, DrivingKeysHoldTheirControlUntilTheLastKeyForItIsReleased) {
    press(SDL_SCANCODE_W);
    press(SDL_SCANCODE_UP);
    release(SDL_SCANCODE_W);
    // W and Up both drive the throttle, so letting go of one must not release it while the other
    // is held.
    EXPECT_TRUE(engine->input().drive().throttle);
    release(SDL_SCANCODE_UP);
    EXPECT_FALSE(engine->input().drive().throttle);
    // Pairs each key with the member of DriveControls it sets, so one loop can check press and
    // release for them all.
    const std::pair<SDL_Scancode, bool engine::DriveControls::*> keys[] = {
        {SDL_SCANCODE_S, &engine::DriveControls::brake},
        {SDL_SCANCODE_A, &engine::DriveControls::left},
        {SDL_SCANCODE_RIGHT, &engine::DriveControls::right},
        {SDL_SCANCODE_SPACE, &engine::DriveControls::handbrake}};
    for (const auto& [code, control] : keys) {
        press(code);
        EXPECT_TRUE(engine->input().drive().*control) << SDL_GetScancodeName(code);
        release(code);
        EXPECT_FALSE(engine->input().drive().*control) << SDL_GetScancodeName(code);
    }
}

TEST_F(InputMapperTest, AControlHeldByAScriptStaysHeldWhileOtherKeysChange) {
    // Set directly, not by a key. A key event may change only its own control; working out every
    // control afresh from the held keys would clear this one.
    engine->input().drive().throttle = true;
    press(SDL_SCANCODE_A);
    release(SDL_SCANCODE_A);
    EXPECT_TRUE(engine->input().drive().throttle);
}

TEST_F(InputMapperTest, TiltKeysLeanTheAccelerometerAndReleasingLevelsIt) {
    press(SDL_SCANCODE_Q);
    EXPECT_LT(engine->input().acceleration().x, -0.3f);
    release(SDL_SCANCODE_Q);
    press(SDL_SCANCODE_E);
    EXPECT_GT(engine->input().acceleration().x, 0.3f);
    release(SDL_SCANCODE_E);
    EXPECT_NEAR(engine->input().acceleration().x, 0.0f, 1e-6f);
    // Level means gravity straight down: x back at 0 and y at -1.
    EXPECT_NEAR(engine->input().acceleration().y, -1.0f, 1e-6f);
}

TEST_F(InputMapperTest, EscapeIsTheBackKeyOnceAPress) {
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(engine->input().backPressedThisFrame());
    // Ends the frame so that the flag from the first press is gone; if it is set below, the repeat
    // did it.
    engine->input().endFrame();
    SDL_Event repeat = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    // SDL sends further key-down events with this flag while a key is held.
    repeat.key.repeat = 1;
    mapper->handle(repeat);
    EXPECT_FALSE(engine->input().backPressedThisFrame());
}

class InputMapperAdTest : public InputMapperTest {
  protected:
    // The mapper gets a function, not a list, so a test can show or hide the ad by changing
    // adShown. The ad's own close callback clears it, which makes a closed ad vanish from the next
    // list.
    void SetUp() override {
        InputMapperTest::SetUp();
        mapper->setAdScreens([this] {
            std::vector<AdScreen> screens;
            if (adShown) {
                screens.push_back(
                    {AdScreen::Kind::FullScreen, "AdMob", "Interstitial", "", [this] { adShown = false; }});
            }
            return screens;
        });
    }
    bool adShown = true;
};

TEST_F(InputMapperAdTest, AFullScreenAdTakesThePointerAndOnlyItsCloseControlAnswers) {
    mapper->handle(mouseButton(SDL_MOUSEBUTTONDOWN, 320, 180));
    mapper->handle(mouseButton(SDL_MOUSEBUTTONUP, 320, 180));
    // A click beside the close control neither reaches the game nor closes the ad.
    EXPECT_TRUE(pointers().empty());
    EXPECT_TRUE(adShown);
    const glm::vec2 close = engine::AdScreenLayout::closeControl({1280.0f, 720.0f}).center();
    // Turns the control's centre back into window units: halve x, and take y from the top before
    // halving it. Dropping the fraction moves the point by less than one window unit.
    const int x = static_cast<int>(close.x / 2.0f);
    const int y = static_cast<int>((720.0f - close.y) / 2.0f);
    mapper->handle(mouseButton(SDL_MOUSEBUTTONDOWN, x, y));
    mapper->handle(mouseButton(SDL_MOUSEBUTTONUP, x, y));
    EXPECT_FALSE(adShown);
    // The click that closed the ad must not reach the game beneath it either.
    EXPECT_TRUE(pointers().empty());
}

TEST_F(InputMapperAdTest, TheBackKeyClosesAFullScreenAdInsteadOfReachingTheGame) {
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(adShown);
    EXPECT_FALSE(engine->input().backPressedThisFrame());
    release(SDL_SCANCODE_ESCAPE);
    // With the ad gone, a new press of the same key goes to the game.
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(engine->input().backPressedThisFrame());
}

TEST_F(InputMapperAdTest, APointerPressedBeforeTheAdCameStillLiftsInTheGame) {
    adShown = false;
    mapper->handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    adShown = true;
    // The press was made in the game, so its release has to go there too, although an ad is now
    // up; otherwise the game would think the pointer is still down.
    mapper->handle(mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    ASSERT_EQ(pointers().size(), 2u);
    EXPECT_EQ(pointers()[1].type, PointerEvent::Type::Up);
}

// Stands in for a game component: the operations below change `calls`, which shows how often a
// bound button or trigger ran.
struct Counter : engine::Component {
    int calls = 0;
};

TEST_F(InputMapperTest, ABoundKeyTapsTheButtonBoundToItsOperation) {
    // Static because the button keeps its address, and the scene is still there when the test body
    // ends.
    static const engine::OperationInfo changeCamera{
        "ChangeCamera", engine::ArgKind::None,
        [](engine::Component& c, const engine::OperationArg&) { static_cast<Counter&>(c).calls++; }};
    Counter* counter = nullptr;
    load([&](engine::Scene& s) {
        auto& canvas = s.createObject("HUD");
        canvas.addComponent<engine::Canvas>();
        auto& b = s.createObject("Camera button", &canvas);
        b.addComponent<engine::RectLayout>().sizeDelta = {100.0f, 100.0f};
        b.addComponent<engine::Image>();
        counter = &b.addComponent<Counter>();
        auto& button = b.addComponent<engine::Button>();
        // The key is not tied to this button directly. The mapper finds it through the operation's
        // name, the same one the key bindings below use.
        button.onClick.target = counter;
        button.onClick.info = &changeCamera;
    });
    // The unknown key name brings a warning and is passed over; the valid binding beside it still
    // works.
    mapper->setKeyBindings({{"C", "ChangeCamera", ""}, {"No such key", "ChangeCamera", ""}}, {});
    EXPECT_TRUE(log.contains("warning: window: no key is called \"No such key\""));
    press(SDL_SCANCODE_C);
    EXPECT_EQ(counter->calls, 1);
    release(SDL_SCANCODE_C);
    // With its object inactive, the button no longer answers, so the key does nothing.
    counter->object().setActive(false);
    press(SDL_SCANCODE_C);
    EXPECT_EQ(counter->calls, 1);
}

TEST_F(InputMapperTest, AHoldKeyPressesTheControlBoundToItsOperationUntilTheKeyGoesUp) {
    static const engine::OperationInfo hold{
        "Hold", engine::ArgKind::None,
        [](engine::Component& c, const engine::OperationArg&) { static_cast<Counter&>(c).calls++; }};
    // Adds 100 where the press adds 1, so one number shows both counts: 101 is one press and one
    // release, 202 is two of each.
    static const engine::OperationInfo letGo{
        "Release", engine::ArgKind::None,
        [](engine::Component& c, const engine::OperationArg&) { static_cast<Counter&>(c).calls += 100; }};
    Counter* counter = nullptr;
    load([&](engine::Scene& s) {
        auto& canvas = s.createObject("HUD");
        canvas.addComponent<engine::Canvas>();
        auto& b = s.createObject("Top view button", &canvas);
        b.addComponent<engine::RectLayout>().sizeDelta = {100.0f, 100.0f};
        b.addComponent<engine::Image>();
        counter = &b.addComponent<Counter>();
        auto& trigger = b.addComponent<engine::PointerEventTrigger>();
        trigger.onPointerDown = {counter, &hold, {}};
        trigger.onPointerUp = {counter, &letGo, {}};
    });
    // The last field makes this a hold binding. The binding in the test above leaves it out and
    // taps the button at once.
    mapper->setKeyBindings({{"B", "Hold", "", true}}, {});
    // The counter is read only after a frame has run, giving the press or release time to reach
    // the trigger.
    auto frame = [&] { frames(1); };
    press(SDL_SCANCODE_B);
    frame();
    EXPECT_EQ(counter->calls, 1);  // pressed, not tapped: no release yet
    press(SDL_SCANCODE_B);         // a second down while held presses nothing more
    frame();
    EXPECT_EQ(counter->calls, 1);
    release(SDL_SCANCODE_B);
    frame();
    EXPECT_EQ(counter->calls, 101);
    // Losing focus while held lifts the press too.
    press(SDL_SCANCODE_B);
    frame();
    mapper->releaseAll();
    frame();
    EXPECT_EQ(counter->calls, 202);
}

TEST_F(InputMapperTest, LosingFocusLiftsEveryPointerAndKey) {
    mapper->handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    press(SDL_SCANCODE_W);
    press(SDL_SCANCODE_Q);
    // Lifts the mouse pointer, the throttle and the tilt together. No release events come from SDL
    // here, so without it they would all stay held.
    mapper->releaseAll();
    ASSERT_EQ(pointers().size(), 2u);
    EXPECT_EQ(pointers()[1].type, PointerEvent::Type::Up);
    EXPECT_FALSE(engine->input().drive().throttle);
    EXPECT_NEAR(engine->input().acceleration().x, 0.0f, 1e-6f);
    release(SDL_SCANCODE_W);  // the key's late release changes nothing
    EXPECT_FALSE(engine->input().drive().throttle);
}

TEST_F(InputMapperTest, AGameControllerPluggedInDrivesAndUnpluggedLetsGo) {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // Passes on everything in SDL's queue, including the events that announce a device coming or
    // going, so the mapper learns of the controller as it would in a running game.
    auto pump = [this] {
        SDL_Event e;
        SDL_PumpEvents();
        while (SDL_PollEvent(&e)) {
            mapper->handle(e);
        }
    };
    pump();
    ASSERT_EQ(mapper->controllerCount(), 1u);
    // Both lookups find only a joystick that has been opened, so they depend on the mapper having
    // opened it during the pump above. The instance id serves when no player index was given.
    SDL_Joystick* stick = SDL_JoystickFromPlayerIndex(0);
    if (!stick) {
        stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    }
    ASSERT_TRUE(stick);
    // 32767 is the top of SDL's axis range, so steering and throttle should both arrive as 1.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
    // Makes SDL take over the values set above and queue events for them; the pump then delivers
    // these.
    SDL_JoystickUpdate();
    pump();
    EXPECT_NEAR(engine->input().drive().steerAxis, 1.0f, 1e-3f);
    EXPECT_NEAR(engine->input().drive().throttleAxis, 1.0f, 1e-3f);
    EXPECT_TRUE(engine->input().drive().handbrake);
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(mapper->controllerCount(), 0u);
    // Nobody moved the stick back or let go of the button: unplugging alone has to reset them, or
    // the car would go on steering.
    EXPECT_EQ(engine->input().drive().steerAxis, 0.0f);
    EXPECT_FALSE(engine->input().drive().handbrake);
}

}  // namespace
