/*
 * Looks up the decorated object's parts by child name once, at Awake. A child that is not found
 * leaves its reference empty, so users of these fields must test them first.
 */
#include "src/shell/decorate/base_decorate_item.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

void BaseDecorateItem::Awake() {
    engine::Transform& t = transform();
    if (engine::Transform* s = t.Find("StickerContainer")) stickerContainer = &s->gameObject();
    mainPaint = gameObject().GetComponentInChildren<RenderTexturePainter>(true);
    if (engine::Transform* b = t.Find("BaseDisplay")) baseDisplay = b->gameObject().GetComponent<engine::SpriteRenderer>();
    if (engine::Transform* p = t.Find("Pattern")) pattern = p->gameObject().GetComponent<engine::SpriteRenderer>();
}
