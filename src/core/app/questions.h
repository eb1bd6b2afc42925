#pragma once

#include "core/app/long_work.h"
#include "core/base/font_settings.h"

#include <QString>
#include <QStringList>

#include <optional>

// Every question the program asks the user goes through here, so that tests
// can answer them. The program installs the dialog-based implementation at
// start-up; tests install a scripted one.
class Questions
{
public:
    enum class Answer
    {
        Yes,
        No,
        Ok,
        Cancel,
        Save // the unsaved-changes question: save first, then go on
    };

    virtual ~Questions() = default;

    // A Yes/No confirmation box captioned with the application title.
    virtual Answer confirm(const QString& text) = 0;
    // A Yes/No confirmation with a caption of its own and a warning icon;
    // an answerer without such a box asks it as a plain confirmation.
    virtual Answer confirmWarning(const QString& caption, const QString& text)
    {
        (void)caption;
        return confirm(text);
    }
    // The unsaved-changes question: Yes goes on and drops the changes, No
    // (the default and the Esc answer) keeps them, `saveButton` (Save)
    // saves them first. An empty caption is the application title and a
    // question icon; a caption of its own comes with a warning icon. An
    // answerer without the Save button asks it as a plain confirmation.
    virtual Answer confirmUnsaved(const QString& caption, const QString& text,
                                  const QString& saveButton)
    {
        (void)saveButton;
        return caption.isEmpty() ? confirm(text) : confirmWarning(caption, text);
    }
    virtual void information(const QString& text) = 0;
    // Error box captioned "Quellary"; the general error report passes the
    // error text with its full stop already added.
    virtual void error(const QString& text) = 0;
    // Returns the proposed text when the user cancels.
    virtual QString inputText(const QString& caption, const QString& prompt,
                              const QString& proposed) = 0;
    // Empty when the user cancels. A filter lists "description|pattern"
    // pairs separated by "|", such as "Text (*.txt)|*.txt"; a name typed
    // without an extension gets the first pattern's. The open dialog wants
    // an existing file; the save dialog asks before overwriting one.
    virtual QString openFileName(const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& proposedName,
                                 const QString& filter) = 0;
    // The save dialog that also tells which of the filter's pairs was
    // chosen (0 for the first), for a command whose format follows it. An
    // answerer without that knowledge reports the first.
    virtual QString saveFileNameWithFilter(const QString& caption, const QString& proposedName,
                                           const QString& filter, int& chosenFilter)
    {
        chosenFilter = 0;
        return saveFileName(caption, proposedName, filter);
    }
    // A font dialog that starts with `current`; nothing when cancelled.
    virtual std::optional<FontSettings> chooseFont(const FontSettings& current) = 0;
    // A list to pick one item from, captioned with the application title:
    // the index picked, or -1 when the user cancels. An answerer without
    // such a list cancels.
    virtual int chooseItem(const QString& text, const QStringList& items)
    {
        (void)text;
        (void)items;
        return -1;
    }

    static Questions& current();
    // Installs `questions` (not owned): the program's dialogs, or a test's
    // scripted answers.
    static void install(Questions* questions);
};

// The general error report: an error box with the text and a full stop.
void ReportError(Questions& questions, const QString& text);
// The same through the installed answerer, for the places that hold no
// Questions of their own (the application's last-resort error handler).
void ReportError(const QString& text);
