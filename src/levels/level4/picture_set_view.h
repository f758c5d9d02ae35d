// The decorating design the cupcake and the table levels share, written once:
//
// - a picture set of the app asset folder seen through the scene's icon sets (child k
//   of `secondIconParent` is the set of type k + 1; its name is the first element of the
//   picture paths), whose bars are shown one after another in the bottom item bar;
// - a "delete" icon put in front of every bar (a copy of the first icon, "delete.png");
// - Next walks forward through the bars, the mirrored back button `forwardButton`
//   walks back (shown from the second bar on, hidden again at the first);
// - the pick feedback: every third pick a magic voice, a punch of the background (and
//   of the level's other punched objects) and a praise voice.
//
// A bar is named <category>_<suffix> ("cup_Icons"); an icon ends with _<n>, its item
// number, and has two child images that show its picture. Each level supplies its page,
// its bar voices and what a pick does.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "src/shell/framework/base_game_ui_controller.h"
#include "src/shell/framework/base_game_view_controller.h"
#include "src/shell/framework/game_page_manager.h"

namespace levels {

class PictureSetView : public BaseGameViewController {
public:
    // Set in the scene.
    engine::Ref<engine::SceneObject> secondIconParent;
    engine::Ref<engine::SceneObject> forwardButton;

    std::vector<engine::Ref<engine::SceneObject>> secondIconNameList;
    std::array<std::string, 5> soundName{"great", "cool", "wonderful", "welldone", "greatjob"};
    int soundNum = 0;
    engine::Ref<engine::AudioSource> audioPlayer;
    int nextIndex = 0;
    std::string switchName = "1";  // the type, "1" for the first set
    int switchIndex = 0;           // the type's set index

    // Shows bar `nextIndex` and speaks its voice; false after the last bar.
    bool NextSecondBars();
    // Back to the bar before the one on show.
    void PreSecondBars();
    void ShowFowardStepBtn();
    void HidePreBtn();
    // Speaks a voice on the view's own channel, cutting off the one still playing.
    void PlayAudio(const std::string& audioName);
    // The icon's taps reach the view as the message "ChangeSomeThing" with the icon.
    void addIconStickerListeners(engine::SceneObject& icon);

    void OnAllToolsDone() override {}
    void OnGameDone() override { BaseGameViewController::OnGameDone(); }

    // The bar's category: its name up to the last underscore.
    static std::string CategoryOf(const engine::SceneObject& bar);
    // The icon's item number: the decimal number after its last underscore.
    static std::optional<int> ItemNumber(const engine::SceneObject& icon);
    // The bar an icon belongs to (its parent), or null.
    static engine::SceneObject* BarOf(const engine::SceneObject& icon);
    static bool IsDelete(const engine::SceneObject& icon) { return icon.name() == "delete"; }

    // The icon sets of the scene and the one in use.
    int SetCount() const;
    engine::SceneObject* IconSet(int index) const;
    std::vector<std::string> SetNames() const;

protected:
    // The level's page and UI (empty when the page is gone).
    virtual GamePageManager* Page() const = 0;
    virtual BaseGameUIController* UI() const = 0;
    // The voice of the bar shown at `index`.
    virtual void SpeakBar(int index, const engine::SceneObject& bar) = 0;

    // Reads "ChooseType" (default "1"), clamped to the sets of the scene.
    void ReadChooseType();
    // Fills secondIconNameList with the bars of set `layer` and puts a "delete" icon in
    // front of each; an empty list (logged) when the set does not exist.
    void TakeBarsOf(int layer);
    // Loads the pictures of the bar's item icons (the "delete" icon is skipped).
    void LoadBarIcons(engine::SceneObject& bar, const std::function<std::string(const std::string&, int)>& iconPath);
    // The pick feedback; every third pick punches `punched` (scaled to 2 meanwhile, then
    // back to their rest scale) and shows `celebration` until the first punch ends.
    struct Punched {
        engine::Ref<engine::SceneObject> object;
        engine::Vec3 restScale{1, 1, 1};
    };
    void PickFeedback(const std::vector<Punched>& punched, engine::Ref<engine::SceneObject> celebration);
    // A picture of the asset folder onto both child images of an icon.
    void LoadIconImages(engine::SceneObject& icon, const std::string& path);
    // The level's Next action while bars remain.
    std::function<void()> nextAction_;

private:
    void AddDeleteIcon(engine::SceneObject& templateIcon, engine::SceneObject& bar);
};

}  // namespace levels
