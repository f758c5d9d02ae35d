// UnlockManager: the player's saved progress over the preferences store. Every write
// is saved to storage at once.
//
// Keys (ints; a missing key reads as its default): "CurrentLv" (1), "UnlockRoleIndex"
// (0, only raised, reset to 1), "rate_us" (0; 1 once rated), "lv_complete_count" (0).
#pragma once
#include <string>

class UnlockManager {
public:
    static inline const std::string Level1 = "Level1";
    static inline const std::string Level2 = "Level2";
    static inline const std::string Level3 = "Level3";
    static inline const std::string Level4 = "Level4";
    static inline const std::string Level5 = "Level5";
    static inline const std::string Level6 = "Level6";

    // Level last chosen on the map (1 to 6), in memory.
    static int currentLv;
    // Appended to share messages when not empty.
    static std::string downloadLink;

    static UnlockManager& instance();

    // currentLv = saved "CurrentLv" (default 1).
    void Init();
    void SaveCurrentlv();
    int GetUnlockRoleIndex();
    // Saves `value` only when it is greater than the saved one.
    void SetUnlockRoleIndex(int value);
    // "UnlockRoleIndex" = 1, currentLv = 1 and "CurrentLv" = 1.
    void ResetUnlockRoleIndex();
    void SaveRateused();
    bool GetRateused();
    void SaveLvCompleteCount();
    int GetLvCompleteCount();
    void ResetLvCompleteCount();
};
