// Calls of the maker's internal native service (toasts, alert dialogs, rating, mail and
// sharing, the photo album, device queries) by Java method name. No platform test: the
// wrappers call it only on a device. A failing Java call throws engine::JavaError to
// the caller, except inside saveImageToAlbum's file work.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

class OndrixInternalAdapter {
public:
    static OndrixInternalAdapter& getInstance();

    static const std::string _methodSetGameObjName;
    static const std::string _methodPopAlertDialog;
    static const std::string _methodMakeToast;
    static const std::string _methodRateUs;
    static const std::string _methodDissmissRateUs;
    static const std::string _methodIsRated;
    static const std::string _methodOpenWithUrl;
    static const std::string _methodSendEmail;
    static const std::string _methodSendEmailAndPic;
    static const std::string _methodShowMoreGames;
    static const std::string _methodDoNewsBlast;
    static const std::string _methodRefreshDCIM;
    static const std::string _methodGetSdPath;
    static const std::string _methodCheckNetworkAvailable;
    static const std::string _methodIsTablet;
    static const std::string _methodDensityScale;
    static const std::string _methodListAssetFiles;
    static const std::string _methodEndSession;

    void setGameObjName(const std::string& name);
    void popAlertDialog(const std::string& message);
    void makeToast(const std::string& message);
    void rateUs();
    void dissmissRateUs();
    bool isRated();
    void openUrl(const std::string& url);
    void sendEmail(const std::string& subject, const std::string& message);
    void sendEmailAndFilePic(const std::string& subject, const std::string& message, const std::string& imageFilePath);
    void showMoreGames();
    void doNewsBlast();
    void refreshDCIM(const std::string& filePath);
    std::string getSdcardPath();
    bool checkNetworkAvailable();
    bool isTablet();
    float densityScale();
    std::int32_t listAssetFiles(const std::string& path);
    void endSession();
    void cancelShowNewsBlast() {}

    // Writes the picture into the album `dir` under the service's storage root and asks
    // the service to rescan it; the file's path, or nothing (AlbumFile rules).
    std::optional<std::string> saveImageToAlbum(const std::string& dir, const std::vector<std::uint8_t>& data);

    // A picture of the whole screen, read from (0, 0) and applied.
    std::shared_ptr<engine::Texture2D> getTexture2D();

private:
    OndrixInternalAdapter() = default;
};
