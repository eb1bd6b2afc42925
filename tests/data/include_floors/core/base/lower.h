#pragma once

// Reaches up: the check must name this line.
#include "core/project/upper.h"
