/*
 * Copies the canvas scale once, at start; later canvas changes are not followed.
 */
#include "src/core/native2d_layer_scaler.h"

#include "engine/core/transform.h"

void Native2DLayerScaler::Start() {
    if (!referenceCanvas) return;
    transform().setLocalScale(referenceCanvas->transform().localScale() * 100.f);
}
