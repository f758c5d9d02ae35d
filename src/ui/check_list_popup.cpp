/*
 * Hides the five steps and queues the book picture before the base popup opens, then hands the
 * loaded sprite to the background at start.
 */
#include "src/ui/check_list_popup.h"

#include "engine/ui/image.h"

engine::Routine CheckListPopup::OpenRoutine() {
    for (auto* s : {&step1, &step2, &step3, &step4, &step5})
        if (auto* img = s->get()) img->transform().setLocalScale({0, 0, 0});
    PreloadAsset book;
    book.path = kBookPath;
    book.folder = PreloadAsset::AssetPath::StreamingAssets;
    book.type = PreloadAsset::AssetType::Sprite;
    book.meshType = PreloadAsset::FullRect;
    book.pivot = {0.5f, 0.5f};
    // OnStart looks the sprite up by this same path; with no entry under it the background's
    // sprite becomes null.
    preLoadTextures.push_back(book);
    co_await BasePopUp::OpenRoutine();
}

void CheckListPopup::OnStart() {
    BasePopUp::OnStart();
    auto it = loadedSprite.find(kBookPath);
    if (auto* img = bg.get()) img->setSprite(it == loadedSprite.end() ? nullptr : it->second);
}
