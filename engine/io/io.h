// Everything of engine/io in one include.
#pragma once
#include "engine/io/asset_paths.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/player_prefs.h"
#include "engine/io/resources.h"
#include "engine/io/streaming_assets.h"
#include "engine/io/text_asset.h"
