/*
 * Ties the bus to a scene-surviving object: disabling it runs Messenger::Cleanup.
 */
#include "src/core/messenger_helper.h"

#include "engine/core/engine.h"
#include "src/core/messenger.h"

void MessengerHelper::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void MessengerHelper::OnDisable() { Messenger::Cleanup(); }
