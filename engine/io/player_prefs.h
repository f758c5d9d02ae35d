// The preferences store: small values by string key that survive runs of the game.
//
// Values are ints, floats, strings and (an extension some levels use) three floats
// under one key. Each key holds one kind: reading it as another kind gives the default.
// Writes change memory at once and reach the disk on Save() (and when the engine
// shuts down through Engine::Reset).
//
// Backends: in memory (the default, and what tests use; Engine::Reset empties it), or a
// JSON file. The game opens PersistentDataPath() + "/prefs.json" at start-up. Saving is
// atomic (temporary file, fsync, rename): a crash mid-save leaves the old file or the
// new one. A corrupt or unreadable file (not JSON, not an object, values nested more
// than 32 levels deep, larger than 256 KB, or a key or text longer than 4096 bytes) is
// logged, moved aside to "<file>.corrupt-<n>", and the store starts from defaults; keys
// and texts longer than that are not stored either. Log lines name a rejected value's
// kind, never its text.
// Main thread only.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine::PlayerPrefs {

void SetInt(const std::string& key, int value);
int GetInt(const std::string& key, int defaultValue = 0);
void SetFloat(const std::string& key, float value);
float GetFloat(const std::string& key, float defaultValue = 0.f);
void SetString(const std::string& key, const std::string& value);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
// Three floats (a position) under one key.
void SetVector3(const std::string& key, Vec3 value);
Vec3 GetVector3(const std::string& key, Vec3 defaultValue = {});

bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
// Writes the store to its file (nothing to do in memory or when unchanged). False when
// the file could not be written; the values stay in memory and the next Save retries.
bool Save();

// Switches to the in-memory store, empty.
void UseMemory();
// Switches to the file store at `file`, loading it. False when the file existed but
// could not be used (it is then moved aside and the store starts empty).
bool UseFile(const std::filesystem::path& file);
// PersistentDataPath() + "/prefs.json".
std::filesystem::path DefaultFile();
// The file in use; empty in memory.
std::filesystem::path CurrentFile();

// Tests: consulted before each step of a save ("write", "sync", "rename"); returning
// false stops the save at that step as if the process had died there.
void SetSaveFaultHook(std::function<bool(std::string_view stage)> hook);

}  // namespace engine::PlayerPrefs
