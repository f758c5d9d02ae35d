// What keeps the home page and the map busy for `wait-idle` (engine/app/idle.h): their
// buttons ignore taps until their intros wake them (the home page's Play after its
// intro, the map's level nodes when its first animation ends), so a tap right after
// `wait-idle` is never lost.
#include "engine/app/idle.h"
#include "engine/core/find.h"
#include "engine/ui/button.h"
#include "src/shell/screens/home_page_manager.h"
#include "src/shell/screens/map_page_view_controller.h"

namespace {

bool Asleep(const engine::Button* b) { return b && !b->enabled(); }

const bool kRegistered = [] {
    engine::Idle::AddBusyCondition("the home page's Play button is not awake yet", [] {
        for (HomePageManager* page : engine::FindObjectsOfType<HomePageManager>())
            if (engine::RawImage* play = page->btnPlay.get())
                if (Asleep(play->gameObject().GetComponent<engine::Button>())) return true;
        return false;
    });
    engine::Idle::AddBusyCondition("the map's level nodes are not awake yet", [] {
        for (MapPageViewController* view : engine::FindObjectsOfType<MapPageViewController>())
            for (const engine::Button* b : {view->b1.get(), view->b2.get(), view->b3.get(), view->b4.get(), view->b5.get()})
                if (Asleep(b)) return true;
        return false;
    });
    return true;
}();

}  // namespace
