#pragma once

// The unsaved-changes confirmation run before a command replaces the table's
// contents: while ProjectModified is 1 it asks MessageTexts.MsgDiscardUnsaved
// (Yes/No). Sets ProceedFlag (1 = go on) and returns whether to go on.
bool ConfirmDiscardUnsaved();
