/*
 * Starts the program with nothing unsaved and permission to go on.
 */
#include "core/document/project_state.h"

int ProjectModified = 0;
int ProceedFlag = 1;
