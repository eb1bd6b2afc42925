// Recovering the unsaved changes a run left in its recovery copy.
#include "core/files/document_title.h"
#include "core/project/project.h"
#include "core/settings/text_lookup.h"

void Project::Recover(const QString& copyFile, const QString& projectFile, const QString& title,
                      const FileFingerprint& diskState)
{
    whilePleaseWait([&] { readProjectFile(copyFile); });
    m_fileName = projectFile;
    m_diskState = projectFile.isEmpty() ? FileFingerprint() : diskState;
    setTitle(projectFile.isEmpty() ? title : DocumentTitle(projectFile));
    if (!projectFile.isEmpty())
        m_fileLock = ProjectFileLock::take(projectFile).lock;
    // Nothing of this state is in the project file: no point of the
    // history matches it.
    StartNewHistory();
    markModified();
    setStatusText(m_texts.MessageTexts.MsgFinished);
}
