/*
 * Guards unsaved work: a ProjectModified other than 1 passes without a question, and both branches
 * rewrite ProceedFlag, so no earlier answer survives.
 */
#include "core/document/unsaved_changes.h"

#include "core/app/questions.h"
#include "core/document/project_state.h"
#include "core/settings/text_lookup.h"

bool ConfirmDiscardUnsaved()
{
    if (ProjectModified != 1)
        ProceedFlag = 1;
    else
        ProceedFlag =
            Questions::current().confirm(MessageTexts.MsgDiscardUnsaved) == Questions::Answer::Yes
                ? 1
                : 0;
    return ProceedFlag == 1;
}
