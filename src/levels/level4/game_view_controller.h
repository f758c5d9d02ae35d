// The cupcake level's view (scene "Level4"), on the object "GameView". After a short
// intro it shows the bars of the chosen picture set one after another; a tap on an icon
// puts its picture on its part of the cupcake, and in the sugar bar also adds a sugar
// sticker that flies in and can be dragged onto the cake. Each bar's "delete" icon takes
// its part off again. The choices are kept in the preferences store and, at the next
// visit, shown on a second cupcake ("Decoration"). After the last bar the share button
// comes and a final Next keeps the sticker positions and returns to the map.
//
// Scene: `container` holds "CupCake" (first child the plain cake "cake.png", then one
// child per category with a sprite; "sugar" holds the stickers), "Decoration" (one child
// per stored key, named like the key), "Table", "WTF" and "Face"; a collider on the layer
// "captrueCheack" covers the cake where stickers may stay.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "src/levels/common/level_pages.h"
#include "src/levels/level4/picture_set_view.h"
#include "src/tools/drag/collision_trigger_tool.h"

namespace Level4 {

class GameViewController : public levels::PictureSetView {
public:
    // Set in the scene.
    engine::Ref<engine::SceneObject> make;
    engine::Ref<engine::SceneObject> startPart, endPart, choosPart;

    std::vector<engine::Ref<CollisionTriggerTool>> ct;
    std::vector<engine::Ref<CollisionTriggerTool>> ctTools;
    engine::Ref<engine::SceneObject> princess;  // "Decoration"
    engine::Ref<engine::SceneObject> table, wtf, face, cupCake;
    std::array<std::string, 4> decName{"23", "24", "25", "26"};

    // The layers of the stickers and of the cake area (named on first use).
    static int StickerLayer();
    static int CakeAreaLayer();

    void StartGame();
    static void Messages(engine::MessageTable& t) {
        t.on("ChangeSomeThing", &GameViewController::ChangeSomeThing);
        t.on("dragPrincessDragTool", &GameViewController::dragPrincessDragTool);
    }

    void ChangeSomeThing(engine::SceneObject& icon);
    void dragPrincessDragTool(CollisionTriggerTool&) {}

    // The stickers on the cake, in child order.
    std::vector<engine::SceneObject*> Stickers() const;
    // Next while decorating (the next bar, after the last one the share button and the
    // final Next) and the final Next (the stickers kept, the lock raised, the map).
    void OnNext();
    void OnFinalNext();

protected:
    void Awake() override;
    GamePageManager* Page() const override;
    BaseGameUIController* UI() const override;
    void SpeakBar(int index, const engine::SceneObject& bar) override;

private:
    engine::Routine loadIcon(int layer);
    engine::Routine Intro();
    void loadListen();
    void PlayRandomSounds(bool loop);
    void MakeSticker(engine::SceneObject& holder, const std::string& path);
    void RestoreDecoration();
    engine::SceneObject* Part(const std::string& category) const;
};

}  // namespace Level4
