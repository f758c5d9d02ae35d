/*
 * Forwards the game's calls for dialogs, toasts, rating, mail, album saving and device queries to
 * the native internal adapter, testing the platform before each one. On a device the adapter's
 * answer is returned as it comes; elsewhere the adapter is not touched and a neutral value is
 * returned. The class keeps no state of its own.
 */
#include "src/bridge/internal_sdk_manager_script.h"

#include "src/bridge/ondrix_internal_adapter.h"
#include "src/bridge/bridge_platform.h"

using BridgePlatform::OnDevice;

namespace {
OndrixInternalAdapter& A() { return OndrixInternalAdapter::getInstance(); }
}  // namespace

void InternalSDKManagerScript::setGameObjectNameForInternal(const std::string& name) {
    if (OnDevice()) A().setGameObjName(name);
}
void InternalSDKManagerScript::popAlertDialog(const std::string& message) {
    if (OnDevice()) A().popAlertDialog(message);
}
void InternalSDKManagerScript::makeToast(const std::string& message) {
    if (OnDevice()) A().makeToast(message);
}
void InternalSDKManagerScript::rateUs() {
    if (OnDevice()) A().rateUs();
}
// The && stops before the adapter off-device, so false can mean either no network or no device.
bool InternalSDKManagerScript::checkNetworkAvailable() { return OnDevice() && A().checkNetworkAvailable(); }
bool InternalSDKManagerScript::isTablet() { return OnDevice() && A().isTablet(); }
void InternalSDKManagerScript::showMoreGames() {
    if (OnDevice()) A().showMoreGames();
}
void InternalSDKManagerScript::doNewsBlast() {
    if (OnDevice()) A().doNewsBlast();
}
void InternalSDKManagerScript::refreshDCIM(const std::string& sFileDir) {
    if (OnDevice()) A().refreshDCIM(sFileDir);
}
std::string InternalSDKManagerScript::getSDCardPath() { return OnDevice() ? A().getSdcardPath() : std::string(); }
int InternalSDKManagerScript::listAssetFiles(const std::string& path) { return OnDevice() ? A().listAssetFiles(path) : 0; }
// The adapter takes the folder first and the bytes second, the reverse of this signature. The
// vector carries its own length, so the int stays unnamed. The cast to void marks the result as
// dropped on purpose: a caller does not learn whether the save worked.
void InternalSDKManagerScript::saveToAlbum(const std::vector<std::uint8_t>& imageBytes, int, const std::string& dir) {
    if (OnDevice()) (void)A().saveImageToAlbum(dir, imageBytes);
}
// The off-device answer is 0, not 1, so a caller that divides by it must test it first.
float InternalSDKManagerScript::densityScale() { return OnDevice() ? A().densityScale() : 0.f; }
void InternalSDKManagerScript::sendEmail(const std::string& subject, const std::string& body) {
    if (OnDevice()) A().sendEmail(subject, body);
}
void InternalSDKManagerScript::sendEmailAndFilePic(const std::string& subject, const std::string& message,
                                                   const std::string& fileName) {
    if (OnDevice()) A().sendEmailAndFilePic(subject, message, fileName);
}
void InternalSDKManagerScript::endSession() {
    if (OnDevice()) A().endSession();
}
