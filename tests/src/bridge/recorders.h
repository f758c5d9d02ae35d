// Stand-ins of the objects the bridge talks to by name: "[AudioManager]" (Pause and
// Resume) and an ad manager that records ShowAds.
#pragma once
#include <string>
#include <vector>

#include "engine/core/core.h"

struct AudioRecorder : engine::Component {
    std::vector<std::string> calls;
    void Pause() { calls.push_back("Pause"); }
    void Resume() { calls.push_back("Resume"); }
    static void Messages(engine::MessageTable& t) {
        t.on("Pause", &AudioRecorder::Pause);
        t.on("Resume", &AudioRecorder::Resume);
    }
};

struct ShowAdsRecorder : engine::Component {
    std::vector<int> requests;
    bool answer = true;
    // Set by a test to see what had happened when a request arrived.
    std::function<void()> onRequest;
    bool ShowAds(int type) {
        requests.push_back(type);
        if (onRequest) onRequest();
        return answer;
    }
    static void Messages(engine::MessageTable& t) { t.on("ShowAds", &ShowAdsRecorder::ShowAds); }
};

inline AudioRecorder& MakeAudioRecorder() {
    auto& o = engine::SceneObject::Create("[AudioManager]");
    engine::DontDestroyOnLoad(o);
    return o.AddComponent<AudioRecorder>();
}

inline ShowAdsRecorder& MakeShowAdsRecorder() {
    auto& o = engine::SceneObject::Create("[AdsManager]");
    engine::DontDestroyOnLoad(o);
    return o.AddComponent<ShowAdsRecorder>();
}
