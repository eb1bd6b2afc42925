/*
 * Implements the Questions interface with modal dialogs, so each call returns only once the user
 * has answered or dismissed it. The class holds no state of its own.
 */
#pragma once

#include "core/app/questions.h"

// Questions asked with Qt's own dialogs.
class DialogQuestions : public Questions
{
public:
    Answer confirm(const QString& text) override;
    Answer confirmWarning(const QString& caption, const QString& text) override;
    Answer confirmUnsaved(const QString& caption, const QString& text,
                          const QString& saveButton) override;
    void information(const QString& text) override;
    void error(const QString& text) override;
    // Cancelling returns `proposed`, which the caller cannot tell from accepting it unchanged.
    QString inputText(const QString& caption, const QString& prompt,
                      const QString& proposed) override;
    // Returns an empty text when the user cancels, as do both save questions.
    QString openFileName(const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& proposedName,
                         const QString& filter) override;
    QString saveFileNameWithFilter(const QString& caption, const QString& proposedName,
                                   const QString& filter, int& chosenFilter) override;
    // No value means the user cancelled.
    std::optional<FontSettings> chooseFont(const FontSettings& current) override;
    // Returns the position in `items`, or -1 when cancelled.
    int chooseItem(const QString& text, const QStringList& items) override;
};
