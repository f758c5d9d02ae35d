// The game-facing wrapper of the native internal service (alerts, toasts, rating,
// sharing by mail, the album, device queries). Off Android and iPhone every operation
// does nothing and answers false, 0 or "".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class InternalSDKManagerScript {
public:
    void setGameObjectNameForInternal(const std::string& gameObjectName);
    void popAlertDialog(const std::string& message);
    void makeToast(const std::string& message);
    void rateUs();
    bool checkNetworkAvailable();
    bool isTablet();
    void showMoreGames();
    void doNewsBlast();
    void refreshDCIM(const std::string& sFileDir);
    std::string getSDCardPath();
    int listAssetFiles(const std::string& path);
    // The written path is dropped; `dataLength` is not used.
    void saveToAlbum(const std::vector<std::uint8_t>& imageBytes, int dataLength, const std::string& dir);
    float densityScale();
    void sendEmail(const std::string& subject, const std::string& body);
    void sendEmailAndFilePic(const std::string& subject, const std::string& message, const std::string& fileName);
    void endSession();
};
