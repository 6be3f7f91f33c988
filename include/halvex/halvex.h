#pragma once
// The whole public API of the library.

#include "halvex/bitmap.h"
#include "halvex/error.h"
#include "halvex/error_ids.h"
#include "halvex/events.h"
#include "halvex/game.h"
#include "halvex/inventory.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/resource.h"
#include "halvex/screen_objects.h"
#include "halvex/sound.h"
#include "halvex/stringlist.h"
#include "halvex/types.h"
#include "halvex/version.h"
#include "halvex/view.h"
#include "halvex/words.h"
