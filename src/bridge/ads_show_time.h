// A counter of ad showings with a log line per step. Nothing in the game counts with
// it yet; it needs no scene object, so it is a plain shared object.
#pragma once

class AdsShowTime {
public:
    static AdsShowTime& Instance();
    // +1, then logs the count followed by "timecounter" ("3timecounter").
    void Pluss();
    int timeCounter = 0;
};
