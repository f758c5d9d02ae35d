/*
 * Turns typed C++ calls into calls by name on one Java object, which J() fetches again for each
 * call. Requests pass their arguments through and return nothing, while queries name the expected
 * Java result type as the template argument of Call. Two methods do more than forward:
 * saveImageToAlbum combines two of the Java calls with a file write on the C++ side, and
 * getTexture2D works with the engine alone and never reaches Java.
 */
#include "src/bridge/ondrix_internal_adapter.h"

#include "engine/platform/application.h"
#include "engine/render/texture.h"
#include "src/bridge/album_file.h"
#include "src/bridge/android_helper.h"

using engine::JavaArgs;

// These values are what the Java object is asked for, so they must match its method names exactly,
// odd spellings included. The C++ names are free to differ: isRated calls "isRate" and
// getSdcardPath calls "getSdCardPath".
const std::string OndrixInternalAdapter::_methodSetGameObjName = "setGameObjectName";
const std::string OndrixInternalAdapter::_methodPopAlertDialog = "popAlertDialog";
const std::string OndrixInternalAdapter::_methodMakeToast = "makeToast";
const std::string OndrixInternalAdapter::_methodRateUs = "rateUs";
const std::string OndrixInternalAdapter::_methodDissmissRateUs = "dissmissRateUs";
const std::string OndrixInternalAdapter::_methodIsRated = "isRate";
const std::string OndrixInternalAdapter::_methodOpenWithUrl = "openUrl";
const std::string OndrixInternalAdapter::_methodSendEmail = "sendMailByIntent";
const std::string OndrixInternalAdapter::_methodSendEmailAndPic = "sendEmailAndFilePic";
const std::string OndrixInternalAdapter::_methodShowMoreGames = "showMoreGame";
const std::string OndrixInternalAdapter::_methodDoNewsBlast = "doNewsBlast";
const std::string OndrixInternalAdapter::_methodRefreshDCIM = "refreshDCIM";
const std::string OndrixInternalAdapter::_methodGetSdPath = "getSdCardPath";
const std::string OndrixInternalAdapter::_methodCheckNetworkAvailable = "checkNetworkAvailable";
const std::string OndrixInternalAdapter::_methodIsTablet = "isTablet";
const std::string OndrixInternalAdapter::_methodDensityScale = "densityScale";
const std::string OndrixInternalAdapter::_methodListAssetFiles = "listAssetFiles";
const std::string OndrixInternalAdapter::_methodEndSession = "endSession";

namespace {
engine::JavaObject J() { return AndroidHelper::getInternalAndroidObject(); }
}  // namespace

OndrixInternalAdapter& OndrixInternalAdapter::getInstance() {
    static OndrixInternalAdapter _instance;  // holds no state
    return _instance;
}

void OndrixInternalAdapter::setGameObjName(const std::string& name) { J().Call(_methodSetGameObjName, {name}); }
void OndrixInternalAdapter::popAlertDialog(const std::string& message) { J().Call(_methodPopAlertDialog, {message}); }
void OndrixInternalAdapter::makeToast(const std::string& message) { J().Call(_methodMakeToast, {message}); }
void OndrixInternalAdapter::rateUs() { J().Call(_methodRateUs); }
void OndrixInternalAdapter::dissmissRateUs() { J().Call(_methodDissmissRateUs); }
bool OndrixInternalAdapter::isRated() { return J().Call<bool>(_methodIsRated); }
void OndrixInternalAdapter::openUrl(const std::string& url) { J().Call(_methodOpenWithUrl, {url}); }
void OndrixInternalAdapter::sendEmail(const std::string& subject, const std::string& message) {
    J().Call(_methodSendEmail, {subject, message});
}
void OndrixInternalAdapter::sendEmailAndFilePic(const std::string& subject, const std::string& message,
                                                const std::string& imageFilePath) {
    J().Call(_methodSendEmailAndPic, {subject, message, imageFilePath});
}
void OndrixInternalAdapter::showMoreGames() { J().Call(_methodShowMoreGames); }
void OndrixInternalAdapter::doNewsBlast() { J().Call(_methodDoNewsBlast); }
void OndrixInternalAdapter::refreshDCIM(const std::string& filePath) { J().Call(_methodRefreshDCIM, {filePath}); }
std::string OndrixInternalAdapter::getSdcardPath() { return J().Call<std::string>(_methodGetSdPath); }
bool OndrixInternalAdapter::checkNetworkAvailable() { return J().Call<bool>(_methodCheckNetworkAvailable); }
bool OndrixInternalAdapter::isTablet() { return J().Call<bool>(_methodIsTablet); }
float OndrixInternalAdapter::densityScale() { return J().Call<float>(_methodDensityScale); }
// The result is a single integer from the Java side, not a list of names.
std::int32_t OndrixInternalAdapter::listAssetFiles(const std::string& path) {
    return J().Call<std::int32_t>(_methodListAssetFiles, {path});
}
void OndrixInternalAdapter::endSession() { J().Call(_methodEndSession); }

// The storage root comes from Java, the write itself is done by AlbumFile. A JavaError from either
// Java call leaves this method; if it comes from the rescan, the file has already been written.
std::optional<std::string> OndrixInternalAdapter::saveImageToAlbum(const std::string& dir,
                                                                   const std::vector<std::uint8_t>& data) {
    std::string root = getSdcardPath();
    std::optional<std::string> file = AlbumFile::Write(root, dir, data);
    // A failed write ends here, so no rescan is requested for a file that was not made.
    if (!file) return std::nullopt;
    // The rescan must follow the write, and it takes the path AlbumFile returned rather than
    // `dir`, so it points at the new file itself.
    refreshDCIM(*file);
    return file;
}

// The texture has the size of the screen and the rectangle covers all of it, so pixels map one to
// one: on a 1920 by 1080 screen, Rect(0, 0, 1920, 1080) is copied to offset (0, 0) of a 1920 by
// 1080 texture. Apply has to come after ReadPixels, or it would act on the contents from before
// the copy.
std::shared_ptr<engine::Texture2D> OndrixInternalAdapter::getTexture2D() {
    int w = engine::Screen::width(), h = engine::Screen::height();
    std::shared_ptr<engine::Texture2D> tex = engine::Texture2D::Create(w, h, "screen picture");
    tex->ReadPixels(engine::Rect(0.f, 0.f, static_cast<float>(w), static_cast<float>(h)), 0, 0);
    tex->Apply();
    return tex;
}
