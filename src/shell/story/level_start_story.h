// StoryPage1::LevelStartStory: the story that opens a level. Its first line begins 0.2 s
// after StartStory, and it destroys its own object when the story ends.
#pragma once
#include "src/shell/story/level_story_base.h"

namespace StoryPage1 {

class LevelStartStory : public LevelStoryBase {
public:
    void StartStory() override;
    void OnStoryFinish() override;
};

}  // namespace StoryPage1
