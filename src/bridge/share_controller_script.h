// Sharing and album saving. Every share ends in the native "sendEmailAndFilePic" call
// (empty subject but for e-mail); the native side answers "OnShareSuccessed" or
// "OnShareFailed" to the hub.
//
// SaveImage writes the picture into the album `path` and tells the result at once, by
// "OnSaveImageSuccessed" ("saved successfully") or "OnSaveImageFailed" ("saved failed"),
// to the object named by SetGameObjectNameForShare. On a device the album lies under
// the native storage root; on a desktop under the user's pictures folder
// ($XDG_PICTURES_DIR or ~/Pictures). Inside the editor nothing is written or sent.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ShareControllerScript {
public:
    void SetGameObjectNameForShare(const std::string& gameObjectName);
    void ShareToAll(const std::string& message, const std::string& imagePath);
    void ShareToEmail(const std::string& subject, const std::string& message, const std::string& imagePath);
    void ShareToFacebook(const std::string& message, const std::string& imagePath);
    void ShareToTwitter(const std::string& message, const std::string& imagePath);
    void ShareToInstagram(const std::string& message, const std::string& imagePath);
    // `length` is not used. The written file's path, or nothing.
    std::optional<std::string> SaveImage(const std::string& path, const std::vector<std::uint8_t>& imageBytes,
                                         int length);

    const std::string& gameObjectName() const { return _gameObjectName; }

private:
    std::string _gameObjectName;
};
