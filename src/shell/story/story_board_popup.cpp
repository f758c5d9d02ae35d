/*
 * Runs a popup that closes on a timer. ShowStoyBoard stores the urls, sound and time on the popup,
 * OpenRoutine lists the pictures to preload, OnStart puts them on their images, and OnShow starts
 * the sound together with the timer. Close ends both, whether the timer or the "Close" message
 * calls it.
 */
#include "src/shell/story/story_board_popup.h"

#include "engine/render/texture.h"
#include "src/core/audio_manager.h"

namespace {

void ShowLoaded(engine::RawImage* image, const TextureTable& loaded, const std::string& url) {
    if (!image) return;
    auto it = loaded.find(url);
    if (it != loaded.end()) image->setTexture(it->second);
}

}  // namespace

StoryBoardPopup* StoryBoardPopup::ShowStoyBoard(const std::string& bgurl, const std::string& txtInfoUrl,
                                                const std::string& sounds, float soundTime) {
    StoryBoardPopup* p = BasePopUp::Show<StoryBoardPopup>(kTemplate);
    if (!p) return nullptr;
    p->bgUrl = bgurl;
    p->txtInfoUrl = txtInfoUrl;
    p->sound = sounds;
    p->soundTime = soundTime;
    return p;
}

engine::Routine StoryBoardPopup::OpenRoutine() {
    for (const std::string& url : {bgUrl, txtInfoUrl}) {
        if (url.empty()) continue;  // nothing named: nothing to read
        PreloadAsset entry;
        entry.path = url;
        entry.folder = PreloadAsset::AssetPath::StreamingAssets;
        entry.type = PreloadAsset::AssetType::Texture2D;
        preLoadTextures.push_back(entry);
    }
    // The list is complete before the base routine is awaited.
    co_await BasePopUp::OpenRoutine();
}

void StoryBoardPopup::OnStart() {
    // A background missing from the preload table is read in a coroutine of its own; a missing
    // caption just leaves its image as it is.
    if (loadedTexture2D.count(bgUrl)) {
        ShowLoaded(bg.get(), loadedTexture2D, bgUrl);
    } else if (bg && !bgUrl.empty()) {
        StartCoroutine(LoadSpriteAndReplace(bgUrl, bg, nullptr));
    }
    // The caption picture goes on its own element under the storyboard.
    ShowLoaded(txtInfo.get(), loadedTexture2D, txtInfoUrl);
    BasePopUp::OnStart();
}

void StoryBoardPopup::OnShow() {
    BasePopUp::OnShow();
    if (!sound.empty()) AudioManager::Instance().PlayMusic(sound, 1, false, false);
    closeTimer_ = StartCoroutine(CloseLater(soundTime));
}

engine::Routine StoryBoardPopup::CloseLater(float seconds) {
    co_await engine::WaitSeconds(seconds);
    Close();
}

void StoryBoardPopup::Close() {
    // After an early close by message, the timer must not call Close again.
    StopCoroutine(closeTimer_);
    BasePopUp::Close();
    if (!sound.empty())
        if (AudioManager* m = AudioManager::m_instance()) m->StopMusicByPath(sound);
}
