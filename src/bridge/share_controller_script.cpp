/*
 * Sends every share target through one helper and saves pictures to an album. The target-specific
 * methods differ only in whether they pass a subject, so the native side is not told which one was
 * called. Saving picks a storage root by platform, writes the file, then reports the outcome both
 * as a message to the named object and as the return value.
 */
#include "src/bridge/share_controller_script.h"

#include "engine/core/scene_object.h"
#include "src/bridge/album_file.h"
#include "src/bridge/ondrix_internal_adapter.h"
#include "src/bridge/bridge_platform.h"

using BridgePlatform::OnDevice;

namespace {
void Share(const std::string& subject, const std::string& message, const std::string& imagePath) {
    if (OnDevice()) OndrixInternalAdapter::getInstance().sendEmailAndFilePic(subject, message, imagePath);
}
}  // namespace

void ShareControllerScript::SetGameObjectNameForShare(const std::string& gameObjectName) {
    _gameObjectName = gameObjectName;
    if (OnDevice()) OndrixInternalAdapter::getInstance().setGameObjName(gameObjectName);
}

void ShareControllerScript::ShareToAll(const std::string& message, const std::string& imagePath) {
    Share("", message, imagePath);
}
void ShareControllerScript::ShareToEmail(const std::string& subject, const std::string& message,
                                         const std::string& imagePath) {
    Share(subject, message, imagePath);
}
void ShareControllerScript::ShareToFacebook(const std::string& message, const std::string& imagePath) {
    Share("", message, imagePath);
}
void ShareControllerScript::ShareToTwitter(const std::string& message, const std::string& imagePath) {
    Share("", message, imagePath);
}
void ShareControllerScript::ShareToInstagram(const std::string& message, const std::string& imagePath) {
    Share("", message, imagePath);
}

std::optional<std::string> ShareControllerScript::SaveImage(const std::string& path,
                                                            const std::vector<std::uint8_t>& imageBytes, int) {
    // Stays empty unless a write succeeds, and that alone picks the message below. A desktop
    // without a pictures folder therefore reports "saved failed", just like a failed write.
    std::optional<std::string> file;
    if (OnDevice()) {
        file = OndrixInternalAdapter::getInstance().saveImageToAlbum(path, imageBytes);
    } else if (!BridgePlatform::InEditor()) {
        if (auto root = AlbumFile::DesktopPicturesRoot()) file = AlbumFile::Write(*root, path, imageBytes);
    } else {
        // Returning here skips the messages too, so in the editor the caller gets nothing back and
        // no handler runs.
        return std::nullopt;
    }
    // With no name set, or no object found under it, the message is skipped and the return value
    // is the only report.
    if (!_gameObjectName.empty()) {
        if (engine::SceneObject* target = engine::SceneObject::Find(_gameObjectName)) {
            if (file)
                target->SendMessage("OnSaveImageSuccessed", engine::Value(std::string("saved successfully")),
                                    engine::SendMessageOptions::RequireReceiver);
            else
                target->SendMessage("OnSaveImageFailed", engine::Value(std::string("saved failed")),
                                    engine::SendMessageOptions::RequireReceiver);
        }
    }
    return file;
}
