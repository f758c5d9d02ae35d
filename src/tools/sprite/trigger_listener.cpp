/*
 * Narrows an object's 2D trigger contacts to a working list of colliders and sends them on as two
 * events, the one without arguments first. Start feeds the scene's list through Listen, as
 * addCollider does, so duplicates are dropped from either source. The three contact handlers share
 * Matches, but only the enter handler consults triggerStatus.
 */
#include "src/tools/sprite/trigger_listener.h"

#include <algorithm>

#include "engine/core/log.h"

void TriggerListener::Listen(engine::Collider2D& col) {
    for (auto& r : m_targetListenColliders)
        if (r.get() == &col) return;  // listened for at most once
    m_targetListenColliders.emplace_back(&col);
    // An existing mark (listed before, or added and removed) is kept.
    if (triggerOnce) triggerStatus.try_emplace(col.GetInstanceID(), false);
}

void TriggerListener::addCollider(engine::Collider2D& col) { Listen(col); }

void TriggerListener::removeListenCollider(engine::Collider2D& col) {
    // Also sweeps out entries whose collider no longer exists.
    std::erase_if(m_targetListenColliders, [&](const engine::Ref<engine::Collider2D>& r) {
        return !r || r.get() == &col;
    });
}

void TriggerListener::Start() {
    for (auto& r : targetListenColliders)
        if (engine::Collider2D* c = r.get()) Listen(*c);
}

// Builds a separate list, so a callback that adds or removes listened colliders does not disturb
// the loop of the handler that called it.
std::vector<engine::Collider2D*> TriggerListener::Matches(engine::Collider2D& other) const {
    std::vector<engine::Collider2D*> out;
    for (auto& r : m_targetListenColliders)
        if (engine::Collider2D* c = r.get(); c && &c->gameObject() == &other.gameObject()) out.push_back(c);
    return out;
}

void TriggerListener::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::Log::Info("TriggerListener enter: " + gameObject().name());
    engine::Ref<engine::SceneObject> otherObj(&other.gameObject());
    for (engine::Collider2D* c : Matches(other)) {
        if (triggerOnce) {
            // Indexing creates a false mark for a collider listed while triggerOnce was off, so it
            // too reports once.
            bool& reported = triggerStatus[c->GetInstanceID()];
            if (reported) continue;
            // Marked before the events go out, so an entry raised again from inside a callback is
            // not reported twice.
            reported = true;
        }
        engine::Log::Info("TriggerListener enter: " + gameObject().name() + " by " + other.gameObject().name());
        callBack.onContactEnter.Invoke();
        // A callBack listener may have destroyed the other object. The remaining matches sit on
        // that same object, so the whole handler ends.
        if (!otherObj) return;
        callBack2O.onContactEnter.Invoke(*otherObj, gameObject());
    }
}

void TriggerListener::OnTriggerStay2D(engine::Collider2D& other) {
    engine::Ref<engine::SceneObject> otherObj(&other.gameObject());
    for (engine::Collider2D* c : Matches(other)) {
        (void)c;
        engine::Log::Info("TriggerListener stay: " + other.gameObject().name());
        callBack.onContactStay.Invoke();
        if (!otherObj) return;
        callBack2O.onContactStay.Invoke(*otherObj, gameObject());
    }
}

void TriggerListener::OnTriggerExit2D(engine::Collider2D& other) {
    engine::Ref<engine::SceneObject> otherObj(&other.gameObject());
    // The marks are not read here: with triggerOnce set, an entry that was held back still has its
    // exit reported.
    for (engine::Collider2D* c : Matches(other)) {
        (void)c;
        engine::Log::Info("TriggerListener exit: " + other.gameObject().name());
        callBack.onContactExit.Invoke();
        if (!otherObj) return;
        callBack2O.onContactExit.Invoke(*otherObj, gameObject());
    }
}
