#include "src/bridge/news_blast_script.h"

#include "engine/platform/android_java.h"
#include "src/bridge/ondrix_internal_adapter.h"

void NewsBlastScript::SetGameObjectNameForNB(const std::string& gameObjectName) {
    if (engine::AndroidRuntime::isDevice()) OndrixInternalAdapter::getInstance().setGameObjName(gameObjectName);
}
void NewsBlastScript::StartNews(bool) {
    if (engine::AndroidRuntime::isDevice()) OndrixInternalAdapter::getInstance().doNewsBlast();
}
