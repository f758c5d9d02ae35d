// What an eating tool calls when its treat is eaten, and how it finds its level's
// receiver: through the current page's weak handle, so a tool outliving its page (or
// placed in another level's scene) finds nothing rather than a dead or foreign view.
#pragma once

class RenderTexturePainter;

namespace eating {

class EatingReceiver {
public:
    virtual ~EatingReceiver() = default;
    // The treat painted on `completeName` is eaten up.
    virtual void Eating(RenderTexturePainter& completeName) = 0;
};

// The eat receiver on the view ("GameView") of the page of level `level`; null when no
// page is current, the page is gone, it belongs to another level, or its view has no
// receiver.
EatingReceiver* LevelEatReceiver(int level);

}  // namespace eating
