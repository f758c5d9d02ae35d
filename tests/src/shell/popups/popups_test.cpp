// The shell's popups opened over a level scene: rate-us and its second question, the
// share popup's picture and bridge calls, and the tip box.
#include <filesystem>

#include "../screens/screens_helpers.h"
#include "engine/io/paths.h"
#include "engine/platform/application.h"
#include "engine/render/texture.h"
#include <unistd.h>
#include "engine/platform/android_java.h"
#include "src/bridge/android_helper.h"
#include "src/bridge/plugin_manager.h"
#include "engine/render/sprite_renderer.h"
#include "src/shell/popups/game_tip_pop_up_controller.h"
#include "src/shell/popups/menu_popup.h"
#include "src/shell/popups/rate_us_popup.h"
#include "src/shell/popups/share_popup.h"
#include "src/core/messenger.h"
#include "src/ui/director.h"

using namespace engine;

namespace {

// The maker's native internal service, on Android.
struct NativeLayer {
    JavaObject internal;
    // Sets the platform to Android, then registers a new object as the static "instance" of the
    // internal service class and another for the permission class. A test that needs the bridge
    // installs this before it opens the popup, and keeps the result to count calls.
    static NativeLayer Install() {
        Application::SetPlatform(RuntimePlatform::Android);
        NativeLayer n;
        n.internal = AndroidRuntime::NewObject(AndroidHelper::_internalPkgName);
        AndroidRuntime::SetStaticObject(AndroidHelper::_internalPkgName, "instance", n.internal);
        JavaObject permission = AndroidRuntime::NewObject(AndroidHelper::_permissionMangerPkgName);
        AndroidRuntime::SetStaticObject(AndroidHelper::_permissionMangerPkgName, "instance", permission);
        return n;
    }
};

// Keeps the string arguments of one recorded call, in their order, and skips arguments of other
// types. The expected lists below therefore name just the texts.
std::vector<std::string> Texts(const JavaCall& c) {
    std::vector<std::string> out;
    for (const auto& a : c.args)
        if (auto* s = std::get_if<std::string>(&a)) out.push_back(*s);
    return out;
}

// Runs each test over Level1, with a data folder of its own for the pictures the popups write.
class Popups : public screens_test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The process id is part of the folder name, so test processes running at the same time do
        // not write to or delete each other's screenshots.
        dir_ = std::filesystem::temp_directory_path() / ("glacimo_screens_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // Set before the level loads and before a popup opens, because the share test expects its
        // picture under this path.
        Paths::SetPersistentDataPath(dir_.string());
        SceneManager::LoadSceneNow("Level1");
        Wait(0.5f);
    }
    void TearDown() override {
        ScreensTest::TearDown();
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing, so
        // leftovers cannot fail a test.
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
};

TEST_F(Popups, RateUsClosingAndTheWhyQuestion) {
    NativeLayer native = NativeLayer::Install();
    // Starting from rate_us 0 and a count of 4, closing zeroes the count, "why" then yes stores
    // the flag and leaves the count at 4, and "why" then no zeroes the count. A null second means
    // no follow-up popup is expected.
    const struct {
        const char* path;  // the buttons tapped, in order
        const char* second;
        int rated, count;
        size_t rateCalls;
    } cases[] = {
        {"btnClose", nullptr, 0, 0, 0},
        {"btnWhy", "btnYes", 1, 4, 1},
        {"btnWhy", "btnNo", 0, 0, 0},
    };
    // The native object lives through all the cases and its call list is not cleared, so the
    // expected number is a running total: 0, then 1, then 1 again.
    size_t calls = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.second ? std::string(" ") + c.second : ""));
        // Both values are written again for each case, since the case before may have changed
        // them.
        PlayerPrefs::SetInt("rate_us", 0);
        PlayerPrefs::SetInt("lv_complete_count", 4);
        ASSERT_TRUE(BasePopUp::Show<RateUsPopUp>("RateUsPopUp"));
        Wait(2.f);
        TapAt(std::string("/Canvas/RateUsPopUp/container/") + c.path);
        Wait(2.f);
        // The first popup must be gone by now, both after a plain close and when the second
        // question has taken its place.
        EXPECT_FALSE(SceneObject::Find("/Canvas/RateUsPopUp"));
        if (c.second) {
            ASSERT_TRUE(SceneObject::Find("/Canvas/ReteUsSecondPopUp"));
            Wait(1.5f);
            TapAt(std::string("/Canvas/ReteUsSecondPopUp/container/") + c.second);
            Wait(1.5f);
            EXPECT_FALSE(SceneObject::Find("/Canvas/ReteUsSecondPopUp"));
        }
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt("rate_us", -1), c.rated);
        EXPECT_EQ(PlayerPrefs::GetInt("lv_complete_count", -1), c.count);
        calls += c.rateCalls;
        EXPECT_EQ(native.internal.calls("rateUs").size(), calls);
    }
}

TEST_F(Popups, RateButtonStoresTheFlagEvenWithoutTheNativeLayer) {
    RateUsPopUp* p = BasePopUp::Show<RateUsPopUp>("RateUsPopUp");
    ASSERT_TRUE(p);
    Wait(2.f);
    // No native layer is installed here. The flag must be stored all the same, and a second tap
    // must do no harm.
    p->OnClickRateUs();
    p->OnClickRateUs();
    EXPECT_EQ(PlayerPrefs::GetInt("rate_us", 0), 1);
    EXPECT_TRUE(SceneObject::Find("/Canvas/RateUsPopUp"));  // it stays open
}

TEST_F(Popups, ShareWritesThePictureAndSharesWithTheRightTexts) {
    NativeLayer native = NativeLayer::Install();
    SharePopUp* p = BasePopUp::Show<SharePopUp>("SharePopUp");
    ASSERT_TRUE(p);
    Frames(2);
    // The picture is not ready two frames after opening. The path stays empty until then, and an
    // empty path is what makes the share buttons do nothing.
    EXPECT_TRUE(p->m_tempPath.empty());
    p->OnClickTwitter();  // nothing to share yet
    EXPECT_TRUE(native.internal.calls("sendEmailAndFilePic").empty());
    Wait(0.5f);
    // Level1 has no camera zone set up by this test, so the capture takes the full screen width.
    EXPECT_FLOAT_EQ(p->m_rect.width, static_cast<float>(Screen::width()));
    ASSERT_FALSE(p->m_tempPath.empty());
    EXPECT_EQ(p->m_tempPath, Paths::PersistentDataPath() + "/screenshot.png");
    ASSERT_TRUE(std::filesystem::exists(p->m_tempPath));
    // The bytes kept in memory and the file on disk must have the same length, which shows the
    // write was complete.
    EXPECT_EQ(std::filesystem::file_size(p->m_tempPath), p->m_bytes.size());
    ASSERT_GE(p->m_bytes.size(), 2u);
    EXPECT_EQ(p->m_bytes[0], 0xFF);  // JPEG data under the ".png" name
    EXPECT_EQ(p->m_bytes[1], 0xD8);

    p->OnClickTwitter();
    p->OnClickEmail();
    auto calls = native.internal.calls("sendEmailAndFilePic");
    ASSERT_EQ(calls.size(), 2u);
    using V = std::vector<std::string>;
    // The texts arrive as title, content and picture path. Twitter sends an empty title, while
    // email sends both.
    EXPECT_EQ(Texts(calls[0]), (V{"", "The Pomvale is soooo cool~~~ ", p->m_tempPath}));
    EXPECT_EQ(Texts(calls[1]), (V{"email title", "email content!", p->m_tempPath}));

    // A refused permission on Android shows the save-failed alert.
    p->OnClickDown();
    // The refusal comes in as a message addressed by object name and method name, the way the Java
    // side would send it.
    AndroidRuntime::SendMessage("[PluginManager]", "onPermissionDenied");
    Frames(2);
    auto alerts = native.internal.calls("popAlertDialog");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(Texts(alerts[0]), (V{SharePopUp::kSaveFail}));

    // Closed: the share buttons are ignored and the popup goes.
    p->OnClickClose();
    p->OnClickFB();
    // The count is still 2 from the Twitter and email taps, so the tap after closing added
    // nothing.
    EXPECT_EQ(native.internal.calls("sendEmailAndFilePic").size(), 2u);
    Wait(1.f);
    EXPECT_FALSE(SceneObject::Find("/Canvas/SharePopUp"));
}

TEST_F(Popups, ShareCapturesOnlyTheCameraZone) {
    SceneObject& zone = SceneObject::Create("zone");
    // The popup finds the area to capture by this tag; the two children mark its corners.
    zone.setTag("CameraZone");
    SceneObject& a = SceneObject::Create("topLeft", &zone.transform());
    SceneObject& b = SceneObject::Create("bottomRight", &zone.transform());
    // The corners lie 2 units apart across and 3 units apart upwards, so a swapped width and
    // height would show.
    a.transform().setPosition({-1, 2, 0});
    b.transform().setPosition({1, -1, 0});
    SharePopUp* p = BasePopUp::Show<SharePopUp>("SharePopUp");
    ASSERT_TRUE(p);
    Wait(0.5f);
    Vec3 sa = Camera::main()->WorldToScreenPoint(a.transform().position());
    Vec3 sb = Camera::main()->WorldToScreenPoint(b.transform().position());
    // The left edge comes from the first corner and the bottom edge from the second, because
    // screen y grows upwards.
    EXPECT_FLOAT_EQ(p->m_rect.x, sa.x);
    EXPECT_FLOAT_EQ(p->m_rect.y, sb.y);
    EXPECT_FLOAT_EQ(p->m_rect.width, sb.x - sa.x);
    EXPECT_FLOAT_EQ(p->m_rect.height, sa.y - sb.y);
    ASSERT_TRUE(p->texture());
    // The texture has whole pixels, so the fractional part of the width is dropped.
    EXPECT_EQ(p->texture()->width(), static_cast<int>(sb.x - sa.x));
}

TEST_F(Popups, MenuShowsItsBackgroundAndSavesTheCameraPicture) {
    NativeLayer native = NativeLayer::Install();
    MenuPopup* p = MenuPopup::ShowMenu("bg/home");
    ASSERT_TRUE(p);
    Wait(2.f);
    ASSERT_TRUE(p->bg);
    EXPECT_TRUE(p->bg->GetComponent<SpriteRenderer>()->sprite);
    // Unlike the share popup, the menu takes no picture on opening. It has none until the download
    // button is tapped, so this share must not reach the bridge.
    p->OnClickTwitter();  // no picture yet
    EXPECT_TRUE(native.internal.calls("sendEmailAndFilePic").empty());

    int downloads = 0;
    p->OnClickDownloadEvent.AddListener([&] { ++downloads; });
    p->OnClickDown();
    Wait(0.5f);
    // One tap raises the download event once.
    EXPECT_EQ(downloads, 1);
    ASSERT_FALSE(p->m_tempPath.empty());
    ASSERT_TRUE(p->picture());
    EXPECT_EQ(p->picture()->width(), Screen::width());
    EXPECT_EQ(std::filesystem::file_size(p->m_tempPath), p->m_bytes.size());
    // The background went back to its own layer after the capture.
    EXPECT_NE(p->bg->layer(), LayerMask::NameToLayer("ScreenShot"));
    p->OnClickTwitter();
    p->OnClickEmail();
    auto calls = native.internal.calls("sendEmailAndFilePic");
    ASSERT_EQ(calls.size(), 2u);
    using V = std::vector<std::string>;
    EXPECT_EQ(Texts(calls[0]), (V{"", "content ", p->m_tempPath}));
    EXPECT_EQ(Texts(calls[1]), (V{"title", " content ", p->m_tempPath}));
    // The download left a permission callback behind. It is checked before it is called directly
    // with a refusal.
    ASSERT_TRUE(PluginManager::Instance().OnPermissionAction);
    PluginManager::Instance().OnPermissionAction(false);  // refused: the save-failed alert
    auto alerts = native.internal.calls("popAlertDialog");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(Texts(alerts[0]), (V{SharePopUp::kSaveFail}));

    p->Close();
    Wait(2.f);
    EXPECT_FALSE(SceneObject::Find("/Canvas/MenuPopup"));
}

TEST_F(Popups, MenuAnnouncesOnePauseAndOneResumeWhicheverWayItCloses) {
    // Both ways of closing must give the same counts, so a button that closes through Close() must
    // not announce the resume twice.
    for (bool closeButton : {false, true}) {
        SCOPED_TRACE(closeButton ? "close button" : "Close()");
        int pauses = 0, resumes = 0;
        Messenger::AddListener(Director::EVENT_PAUSE, [&pauses] { ++pauses; });
        Messenger::AddListener(Director::EVENT_RESUME, [&resumes] { ++resumes; });
        MenuPopup* p = MenuPopup::ShowMenu("bg/home");
        ASSERT_TRUE(p);
        Wait(2.f);
        if (closeButton) p->OnClickClose();
        else p->Close();
        Wait(2.f);
        EXPECT_FALSE(SceneObject::Find("/Canvas/MenuPopup"));
        EXPECT_EQ(pauses, 1);
        EXPECT_EQ(resumes, 1);
        // The listeners hold references to this round's counters, so they must go before the
        // counters do and before the next round adds its own.
        Messenger::Cleanup();
    }
}

TEST_F(Popups, TipClosesOnceAndCallsEveryCallbackBack) {
    // With 0 the tip is shown once with no callback; with 2 it is shown twice, each time with one.
    for (int callbacks : {0, 2}) {
        SCOPED_TRACE(callbacks);
        GameTipPopUpController* tip = GameTipPopUpController::CreateAlert();
        ASSERT_TRUE(tip);
        EXPECT_EQ(GameTipPopUpController::instance.get(), tip);
        int called = 0;
        // The lambda is wrapped in std::function because a bare lambda and nullptr have no common
        // type for the conditional.
        tip->Show("Tap the fruit", callbacks ? std::function<void()>([&] { ++called; }) : nullptr);
        // A second Show on the open tip adds its callback to the first one instead of replacing
        // it.
        if (callbacks == 2) tip->Show("Again", [&] { ++called; });
        Wait(0.6f);
        tip->OnClickClose();
        // The second close comes while the tip is still going away. It must not run the callbacks
        // again, or the count would be 4 instead of 2.
        tip->OnClickClose();
        Wait(0.5f);
        EXPECT_EQ(called, callbacks);
        EXPECT_FALSE(GameTipPopUpController::instance);
        EXPECT_FALSE(SceneObject::Find("/Canvas/GameTipAlertPop"));
    }
}

}  // namespace
