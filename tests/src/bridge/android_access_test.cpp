/*
 * Drives the bridge from its adapters and the PluginManager down to Java objects and reads back
 * what arrived there. Most tests install a NativeLayer, make calls through the game-side classes
 * and then compare the method names and arguments recorded by the scripted services. The Java
 * objects and the platform setting are global runtime state, so the layer has to be in place
 * before a call that should succeed. The last two tests need no Java service at all.
 */
#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/render/texture.h"
#include "native_layer.h"
#include "src/bridge/more_game_button.h"
#include "src/bridge/ondrix_analytics_adapter.h"
#include "src/bridge/ondrix_internal_adapter.h"
#include "src/bridge/plugin_manager.h"
#include "test_support.h"

namespace {

using AndroidAccessTest = testing_support::EngineTest;

// std::get throws std::bad_variant_access on another type, so this fits only calls whose arguments
// are all strings.
std::vector<std::string> Texts(const engine::JavaCall& c) {
    std::vector<std::string> out;
    for (auto& a : c.args) out.push_back(std::get<std::string>(a));
    return out;
}

TEST_F(AndroidAccessTest, ServiceObjectsAreLookedUpOnceAndTheActivityEveryTime) {
    NativeLayer native = NativeLayer::Install();
    native.internal.Answer("isRate", true);
    native.internal.Answer("densityScale", 2.5f);
    native.internal.Answer("listAssetFiles", std::int32_t{12});
    auto& internal = OndrixInternalAdapter::getInstance();
    EXPECT_TRUE(internal.isRated());
    EXPECT_FLOAT_EQ(internal.densityScale(), 2.5f);
    EXPECT_EQ(internal.listAssetFiles("pics"), 12);
    // Three adapter calls above share one read of the static field; a count of 3 would mean the
    // service object is fetched anew each time.
    EXPECT_EQ(engine::AndroidRuntime::StaticReads(AndroidHelper::_internalPkgName, "instance"), 1);

    AndroidHelper::getObj();
    AndroidHelper::getObj();
    EXPECT_EQ(engine::AndroidRuntime::StaticReads(engine::AndroidRuntime::kPlayerClass, "currentActivity"), 2);
}

TEST_F(AndroidAccessTest, MissingJavaLayerFailsToTheCaller) {
    // No layer is installed yet, so the JavaError has to pass through the adapter uncaught.
    EXPECT_THROW(OndrixInternalAdapter::getInstance().makeToast("x"), engine::JavaError);
    EXPECT_THROW(OndrixAnalyticsAdapter::getInstance().endSession(), engine::JavaError);
    // A failed lookup keeps nothing: once the layer is there, calls go through.
    NativeLayer native = NativeLayer::Install();
    OndrixInternalAdapter::getInstance().makeToast("x");
    EXPECT_EQ(native.internal.calls("makeToast").size(), 1u);
}

TEST_F(AndroidAccessTest, EveryShareEndsInOneNativeCallWithItsSubject) {
    NativeLayer native = NativeLayer::Install();
    ShareControllerScript& share = PluginManager::Instance().sharePlugin();
    share.ShareToAll("all", "/a.png");
    share.ShareToFacebook("fb", "/b.png");
    share.ShareToTwitter("tw", "/c.png");
    share.ShareToInstagram("ig", "/d.png");
    share.ShareToEmail("subject", "mail", "/e.png");
    auto calls = native.internal.calls("sendEmailAndFilePic");
    // Stops the test here on a wrong count, since calls[0] to calls[4] are indexed without a check
    // below.
    ASSERT_EQ(calls.size(), 5u);
    using V = std::vector<std::string>;
    EXPECT_EQ(Texts(calls[0]), (V{"", "all", "/a.png"}));
    EXPECT_EQ(Texts(calls[1]), (V{"", "fb", "/b.png"}));
    EXPECT_EQ(Texts(calls[2]), (V{"", "tw", "/c.png"}));
    EXPECT_EQ(Texts(calls[3]), (V{"", "ig", "/d.png"}));
    EXPECT_EQ(Texts(calls[4]), (V{"subject", "mail", "/e.png"}));
    auto reg = native.internal.calls("setGameObjectName");
    // Five shares went out, yet the object name is registered with the Java side once.
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(Texts(reg[0]), V{"[PluginManager]"});
}

TEST_F(AndroidAccessTest, AnalyticsEventsPackTheirArgumentsInOrder) {
    NativeLayer native = NativeLayer::Install();
    AnalyticsSDKScript& analytics = PluginManager::Instance().analyticsPlugin();
    analytics.SendEvent("cat", "act", "lab", 42);
    analytics.StartSession(3);
    auto ev = native.analytics.calls("sendEvent");
    ASSERT_EQ(ev.size(), 1u);
    ASSERT_EQ(ev[0].args.size(), 4u);
    EXPECT_EQ(std::get<std::string>(ev[0].args[2]), "lab");
    // The event value travels as a 64-bit integer, whereas startSession below takes a 32-bit one;
    // std::get with the wrong width would throw.
    EXPECT_EQ(std::get<std::int64_t>(ev[0].args[3]), 42);
    auto ss = native.analytics.calls("startSession");
    ASSERT_EQ(ss.size(), 1u);
    EXPECT_EQ(std::get<std::int32_t>(ss[0].args[0]), 3);
}

TEST_F(AndroidAccessTest, QuitGameAsksTheActivityOrEndsTheDesktopLoop) {
    NativeLayer native = NativeLayer::Install();
    PluginManager& hub = PluginManager::Instance();
    hub.QuitGame();
    EXPECT_EQ(native.activity.calls("quitGame").size(), 1u);
    // Checked before the desktop case, which sets this global flag.
    EXPECT_FALSE(engine::Application::quitRequested());

    engine::AndroidRuntime::Clear();
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    // The iPhone platform takes the Java route too: with the runtime cleared it ends in an error
    // and not in a quit request.
    EXPECT_THROW(hub.QuitGame(), engine::JavaError);

    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    hub.QuitGame();
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(AndroidAccessTest, ScreenPictureCoversTheScreen) {
    auto tex = OndrixInternalAdapter::getInstance().getTexture2D();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), engine::Screen::width());
    EXPECT_EQ(tex->height(), engine::Screen::height());
}

TEST_F(AndroidAccessTest, MoreGamesButtonLeavesNoTraceAfterItsFirstFrame) {
    auto& o = engine::SceneObject::Create("more games");
    o.AddComponent<MoreGameButton>();
    // The Ref turns false once the object is destroyed, while the plain reference o would dangle
    // after the frame.
    engine::Ref<engine::SceneObject> button(o);
    Frames(1);
    EXPECT_FALSE(button);
    EXPECT_EQ(engine::SceneObject::Find("more games"), nullptr);
}

}  // namespace
