#pragma once

#include "core/project/upper.h"
