// The table level's view (scene "Level5"), on the object "GameView". The child lays a
// table from one picture set ("table"): each bar's pick slides its piece in from the
// right onto the table (the tablecloth, a plate, a cake, a cup, flowers) or swaps its
// picture, "delete" slides it out again. After the last bar the share popup opens and
// a final Next returns to the map. The eat scene (the treat on the table, eaten by
// taps) is the shared eat scene of the levels, a component on the same object with
// Level 5's policy; the scene's starter (`SceneStarter`) opens the first bar and the
// eat scene, which the view itself never starts.
#pragma once
#include <array>
#include <map>
#include <string>

#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/particles/particle_system.h"
#include "src/levels/common/level_pages.h"
#include "src/levels/level4/picture_set_view.h"

namespace engine {
class Texture2D;
}

namespace Level5 {

class GameViewController : public levels::PictureSetView {
public:
    // Set in the scene.
    engine::Ref<engine::SceneObject> startPart;  // not read
    engine::Ref<engine::ParticleSystem> moveInPart;

    engine::Ref<engine::SceneObject> onTable;  // "OnTable"
    engine::Ref<engine::SceneObject> oldDec;   // "OldDec"
    std::array<std::string, 4> decName{"29", "28", "31", "30"};

    // How far an empty piece waits to the right of its place on the table.
    static constexpr float kSlide = 7.f;

    // Does nothing: the scene's starter opens the first bar.
    void StartGame() {}
    static void Messages(engine::MessageTable& t) { t.on("ChangeSomeThing", &GameViewController::ChangeSomeThing); }
    void ChangeSomeThing(engine::SceneObject& icon);

    // Next while decorating, and the final Next (the map, the lock, the counters).
    void OnNext();
    void OnFinalNext();
    // Whether the last bar is done and the share popup was opened.
    bool decoratingDone() const { return decoratingDone_; }

    void AddPlayLvTimes();
    int GetPlayLvTimes() const;

    // The eat scene's put-away: the old decoration goes, and the cake the child laid on
    // the table becomes the treat on `eatPic` (the piece leaves the table for it). With
    // no cake laid, the scene's own treat stays.
    void PutAwayForEating(engine::SceneObject& eatPic);
    // The category whose piece is eaten, and the edible picture's size in pixels.
    static constexpr const char* kEatenPiece = "cake";
    static constexpr int kTreatSize = 300;
    static constexpr float kCheckCell = 20.f;

protected:
    void Awake() override;
    GamePageManager* Page() const override;
    BaseGameUIController* UI() const override;
    void SpeakBar(int index, const engine::SceneObject& bar) override;

private:
    void loadIcon(int layer);
    void PlayRandomSounds(bool loop);
    // The number of types the scene offers (its "Partical" children).
    int TypeCount() const;
    engine::SceneObject* Piece(const std::string& category) const;
    // Slides the piece to its place on the table (in) or 7 units right of it (out), from
    // wherever a slide still running left it.
    void SlidePiece(engine::SceneObject& piece, bool in);
    bool decoratingDone_ = false;
    // Each piece's place on the table (local x), and whether it is laid (picked and not
    // deleted since): a pick whose picture is still loading counts as laid.
    std::map<std::string, float> places_;
    std::map<std::string, bool> laid_;
    // A readable copy of the eaten piece's picture (the piece's own texture keeps no
    // pixels once on the GPU), read when the piece is picked; the latest pick wins.
    engine::Routine KeepEatenPicture(std::string path);
    std::string eatenPath_;
    std::shared_ptr<engine::Texture2D> eatenPicture_;
};

}  // namespace Level5
