#pragma once

// True once the printer has been switched to landscape in this run; cleared
// when the main window is created.
extern bool LandscapeSetOnce;
