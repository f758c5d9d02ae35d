/*
 * Routes the news view's calls to the internal adapter on a device; the object name goes through
 * the same adapter call that InternalSDKManagerScript uses.
 */
#include "src/bridge/news_blast_script.h"

#include "src/bridge/ondrix_internal_adapter.h"
#include "src/bridge/bridge_platform.h"

void NewsBlastScript::SetGameObjectNameForNB(const std::string& gameObjectName) {
    if (BridgePlatform::OnDevice()) OndrixInternalAdapter::getInstance().setGameObjName(gameObjectName);
}
void NewsBlastScript::StartNews(bool) {
    if (BridgePlatform::OnDevice()) OndrixInternalAdapter::getInstance().doNewsBlast();
}
