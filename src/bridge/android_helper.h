// Finds the Java objects of the maker's native services. Each service's object is the
// static field "instance" of its class, looked up on first use and kept for the run;
// the current activity is looked up anew at every getObj call. A missing class or
// field throws engine::JavaError to the caller.
#pragma once
#include <string>

#include "engine/platform/android_java.h"

class AndroidHelper {
public:
    static const std::string _internalPkgName;
    static const std::string _adsManagerPkgName;
    static const std::string _analyticsManagerPkgName;
    static const std::string _permissionMangerPkgName;
    static const std::string _launchActivityPkgName;

    static engine::JavaObject getObj();
    static engine::JavaObject getInternalAndroidObject();
    static engine::JavaObject getAdsManagerAndroidObject();
    static engine::JavaObject getAnalyticsManagerAndroidObject();
    static engine::JavaObject getPermissionManagerAndroidObject();
    // There is no more-games Java object: always null.
    static engine::JavaObject getMoregamesManagerAndroidObject() { return {}; }
    // The launch activity (static field "actInstance" of the launch class), anew at each call.
    static engine::JavaObject getLaunchActivity();

    static AndroidHelper& getInstance();
    // The current activity, looked up on the first call and kept.
    engine::JavaObject getAndroidJavaObject();

private:
    engine::JavaObject _androidJavaObj;
};
