// GlobalManager on the persistent object "[GlobalManager]": sets the frame rate and
// multi-touch once, holds the objects "[AdsManager]" and "[AudioManager]" for the
// bridge (looked up at creation only), and carries out the game side of the
// full-screen ad pause: "Pause" / "Resume" to "[AudioManager]" and time scale 0 / 1
// while an interstitial is open (a cross-promotion ad pauses the sounds only; a banner
// changes nothing). The native message "OnApplicationWillEnterForeground" raises
// onAppResume.
#pragma once
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "src/bridge/ad_type.h"

class GlobalManager : public engine::Component {
public:
    // The live global manager; made on a new object when there is none.
    static GlobalManager& Instance();
    static GlobalManager* m_instance();

    int frameRate = 60;
    bool multiTouchEnabled = false;
    engine::SceneEvent<> onAppResume;
    engine::Ref<engine::SceneObject> adsManager;
    engine::Ref<engine::SceneObject> audioManager;

    void OnAdsShow(AdType type);
    void OnAdsRemoved(AdType type);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void Messages(engine::MessageTable& t) {
        t.on("OnApplicationWillEnterForeground", &GlobalManager::OnApplicationWillEnterForeground);
    }

private:
    void OnApplicationWillEnterForeground() { onAppResume.Invoke(); }
    bool subscribed_ = false;
    // Full-screen ads open now: all of them, and those that stop the game's time.
    int openScreenAds_ = 0;
    int openTimeStoppingAds_ = 0;
};
