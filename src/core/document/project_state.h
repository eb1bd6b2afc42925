#pragma once

// Program-wide change tracking. ProjectModified is 1 while the table holds
// changes that are not saved; ProceedFlag holds the answer of the last
// unsaved-changes confirmation (1 = go on).
extern int ProjectModified;
extern int ProceedFlag;
