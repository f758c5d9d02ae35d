/*
 * Starts the first line from a delayed callback that does nothing if the story is gone by then.
 */
#include "src/shell/story/level_start_story.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace StoryPage1 {

void LevelStartStory::StartStory() {
    LevelStoryBase::StartStory();
    engine::Ref<LevelStartStory> self(this);
    StartCoroutine(DelayCall(0.2f, [self] {
        if (LevelStartStory* s = self.get()) s->StartCoroutine(s->StartDialogue());
    }));
}

void LevelStartStory::OnStoryFinish() {
    // Comes first, so OnStoryEnd listeners run before the object is destroyed.
    LevelStoryBase::OnStoryFinish();
    engine::Destroy(gameObject());
}

}  // namespace StoryPage1
