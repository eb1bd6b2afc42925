#pragma once

#include "common/scripted_questions.h"
#include "core/project/project.h"
#include "core/settings/text_lookup.h"

// A project as the program holds one: it asks through scripted answers and
// reads its texts from a lookup of its own (English until a test says).
struct ProjectFixture
{
    ScriptedQuestions questions;
    TextLookup texts;
    Project project{questions, texts};
};

// Puts the project's change flag where a test case starts from.
inline void setModified(Project& project, bool modified)
{
    if (modified)
        project.markModified();
    else
        project.markClean();
}
