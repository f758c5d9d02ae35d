// The maker's native layer as the bridge tests script it: the platform reads Android and
// each Java service object exists, answering every method with its empty value until a
// test scripts an answer.
#pragma once
#include <map>
#include <string>

#include "engine/platform/android_java.h"
#include "engine/platform/application.h"
#include "src/bridge/android_helper.h"

struct NativeLayer {
    engine::JavaObject internal, ads, analytics, permission, launch, activity;

    static NativeLayer Install(engine::RuntimePlatform platform = engine::RuntimePlatform::Android) {
        namespace rt = engine::AndroidRuntime;
        engine::Application::SetPlatform(platform);
        NativeLayer n;
        n.internal = Service(AndroidHelper::_internalPkgName, "instance");
        n.ads = Service(AndroidHelper::_adsManagerPkgName, "instance");
        n.analytics = Service(AndroidHelper::_analyticsManagerPkgName, "instance");
        n.permission = Service(AndroidHelper::_permissionMangerPkgName, "instance");
        n.launch = Service(AndroidHelper::_launchActivityPkgName, "actInstance");
        n.activity = Service(rt::kPlayerClass, "currentActivity");
        return n;
    }

    // Ad ids by kind, as the native ads service hands them out.
    void AdIds(std::map<int, std::string> ids) const {
        ads.Answer("getAdid", [ids](const engine::JavaArgs& a) -> engine::JavaValue {
            auto it = ids.find(std::get<std::int32_t>(a.at(0)));
            return it == ids.end() ? std::string() : it->second;
        });
    }

private:
    static engine::JavaObject Service(const std::string& cls, const std::string& field) {
        engine::JavaObject o = engine::AndroidRuntime::NewObject(cls);
        engine::AndroidRuntime::SetStaticObject(cls, field, o);
        return o;
    }
};
