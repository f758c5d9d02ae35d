#include "src/bridge/share_controller_script.h"

#include "engine/core/scene_object.h"
#include "engine/platform/android_java.h"
#include "src/bridge/album_file.h"
#include "src/bridge/ondrix_internal_adapter.h"

using engine::AndroidRuntime::isDevice;

namespace {
void Share(const std::string& subject, const std::string& message, const std::string& imagePath) {
    if (isDevice()) OndrixInternalAdapter::getInstance().sendEmailAndFilePic(subject, message, imagePath);
}
}  // namespace

void ShareControllerScript::SetGameObjectNameForShare(const std::string& gameObjectName) {
    _gameObjectName = gameObjectName;
    if (isDevice()) OndrixInternalAdapter::getInstance().setGameObjName(gameObjectName);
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
    std::optional<std::string> file;
    if (isDevice()) {
        file = OndrixInternalAdapter::getInstance().saveImageToAlbum(path, imageBytes);
    } else if (!engine::AndroidRuntime::isEditor()) {
        if (auto root = AlbumFile::DesktopPicturesRoot()) file = AlbumFile::Write(*root, path, imageBytes);
    } else {
        return std::nullopt;
    }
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
