/*
 * Holds the one process-wide landscape flag, which starts out false.
 */
#include "core/app/landscape_set_once.h"

bool LandscapeSetOnce = false;
