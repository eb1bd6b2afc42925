#pragma once

#include "core/base/lower.h"
