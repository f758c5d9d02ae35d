#pragma once
// The bridge's share and save replies, listened to by a popup while it is enabled (on a
// device only: a desktop never answers). The popup names its four handlers; this keeps
// the subscription in one place so adding and removing always match.

#include "src/bridge/plugin_manager.h"

template <class Popup>
class ShareReplies {
public:
    using Handler = void (Popup::*)();
    ShareReplies(Handler shareOk, Handler shareFailed, Handler saveOk, Handler saveFailed)
        : shareOk_(shareOk), shareFailed_(shareFailed), saveOk_(saveOk), saveFailed_(saveFailed) {}

    void Subscribe(Popup* popup, bool onDevice) {
        if (!onDevice || subscribed_) return;
        subscribed_ = true;
        PluginManager& hub = PluginManager::Instance();
        hub.OnShareDidSuccessed.AddListener(popup, shareOk_);
        hub.OnShareDidFailed.AddListener(popup, shareFailed_);
        hub.OnImageSaveSuccessed.AddListener(popup, saveOk_);
        hub.OnImageSaveFailed.AddListener(popup, saveFailed_);
    }

    void Unsubscribe(Popup* popup) {
        if (!subscribed_) return;
        subscribed_ = false;
        PluginManager* hub = PluginManager::m_instance();
        if (!hub) return;
        hub->OnShareDidSuccessed.RemoveListener(popup, shareOk_);
        hub->OnShareDidFailed.RemoveListener(popup, shareFailed_);
        hub->OnImageSaveSuccessed.RemoveListener(popup, saveOk_);
        hub->OnImageSaveFailed.RemoveListener(popup, saveFailed_);
    }

private:
    Handler shareOk_, shareFailed_, saveOk_, saveFailed_;
    bool subscribed_ = false;
};

