#include "src/bridge/internal_sdk_manager_script.h"

#include "engine/platform/android_java.h"
#include "src/bridge/ondrix_internal_adapter.h"

using engine::AndroidRuntime::isDevice;

namespace {
OndrixInternalAdapter& A() { return OndrixInternalAdapter::getInstance(); }
}  // namespace

void InternalSDKManagerScript::setGameObjectNameForInternal(const std::string& name) {
    if (isDevice()) A().setGameObjName(name);
}
void InternalSDKManagerScript::popAlertDialog(const std::string& message) {
    if (isDevice()) A().popAlertDialog(message);
}
void InternalSDKManagerScript::makeToast(const std::string& message) {
    if (isDevice()) A().makeToast(message);
}
void InternalSDKManagerScript::rateUs() {
    if (isDevice()) A().rateUs();
}
bool InternalSDKManagerScript::checkNetworkAvailable() { return isDevice() && A().checkNetworkAvailable(); }
bool InternalSDKManagerScript::isTablet() { return isDevice() && A().isTablet(); }
void InternalSDKManagerScript::showMoreGames() {
    if (isDevice()) A().showMoreGames();
}
void InternalSDKManagerScript::doNewsBlast() {
    if (isDevice()) A().doNewsBlast();
}
void InternalSDKManagerScript::refreshDCIM(const std::string& sFileDir) {
    if (isDevice()) A().refreshDCIM(sFileDir);
}
std::string InternalSDKManagerScript::getSDCardPath() { return isDevice() ? A().getSdcardPath() : std::string(); }
int InternalSDKManagerScript::listAssetFiles(const std::string& path) { return isDevice() ? A().listAssetFiles(path) : 0; }
void InternalSDKManagerScript::saveToAlbum(const std::vector<std::uint8_t>& imageBytes, int, const std::string& dir) {
    if (isDevice()) (void)A().saveImageToAlbum(dir, imageBytes);
}
float InternalSDKManagerScript::densityScale() { return isDevice() ? A().densityScale() : 0.f; }
void InternalSDKManagerScript::sendEmail(const std::string& subject, const std::string& body) {
    if (isDevice()) A().sendEmail(subject, body);
}
void InternalSDKManagerScript::sendEmailAndFilePic(const std::string& subject, const std::string& message,
                                                   const std::string& fileName) {
    if (isDevice()) A().sendEmailAndFilePic(subject, message, fileName);
}
void InternalSDKManagerScript::endSession() {
    if (isDevice()) A().endSession();
}
