#pragma once

#include "core/app/questions.h"

#include <QQueue>
#include <QStringList>

#include <functional>

// Answers the program's questions from a script and records what was asked;
// runs long work on the caller's thread (installed as the run's long-work
// runner too).
class ScriptedQuestions : public Questions, public LongWorkRunner
{
public:
    ScriptedQuestions()
    {
        Questions::install(this);
        LongWorkRunner::install(this);
    }
    ~ScriptedQuestions() override
    {
        Questions::install(nullptr);
        LongWorkRunner::install(nullptr);
    }

    QQueue<Answer> confirmAnswers;
    QQueue<QString> textAnswers;                     // input boxes and file dialogs
    QStringList asked;                               // every text shown, in order
    QQueue<std::optional<FontSettings>> fontAnswers; // nothing: the font dialog is cancelled
    QStringList warningCaptions;                     // the captions of confirmWarning
    QStringList fileFilters;                         // the filter of each file dialog
    QStringList fileStarts;         // the folder or name each file dialog started at
    QQueue<int> choiceAnswers;      // lists to pick from: the index, -1 cancels
    QList<QStringList> choiceItems; // the items of each list shown
    // Runs while a message box would be up, e.g. to take the focus as it does.
    std::function<void()> whileMessageShown;
    // Long work runs here; with this set, the user cancels it at its first
    // report of progress.
    bool cancelLongWork = false;
    QList<int> percentsShown;         // each new percentage of long work, in order
    bool showLongWorkPercent = false; // passed on to the work's display
    int longWorksRun = 0;             // how many long works were started

    Answer confirm(const QString& text) override
    {
        asked << text;
        return confirmAnswers.isEmpty() ? Answer::No : confirmAnswers.dequeue();
    }
    Answer confirmWarning(const QString& caption, const QString& text) override
    {
        warningCaptions << caption;
        return confirm(text);
    }
    QStringList saveButtons; // the Save button of each unsaved-changes question
    Answer confirmUnsaved(const QString& caption, const QString& text,
                          const QString& saveButton) override
    {
        saveButtons << saveButton;
        return caption.isEmpty() ? confirm(text) : confirmWarning(caption, text);
    }
    void information(const QString& text) override { showMessage(text); }
    void error(const QString& text) override { showMessage(text); }
    void showMessage(const QString& text)
    {
        asked << text;
        if (whileMessageShown)
            whileMessageShown();
    }
    QString inputText(const QString&, const QString& prompt, const QString& proposed) override
    {
        asked << prompt;
        return textAnswers.isEmpty() ? proposed : textAnswers.dequeue();
    }
    QString openFileName(const QString& caption, const QString& folder,
                         const QString& filter) override
    {
        asked << caption;
        fileStarts << folder;
        fileFilters << filter;
        return textAnswers.isEmpty() ? QString() : textAnswers.dequeue();
    }
    QString saveFileName(const QString& caption, const QString& proposedName,
                         const QString& filter) override
    {
        asked << caption;
        fileStarts << proposedName;
        fileFilters << filter;
        return textAnswers.isEmpty() ? QString() : textAnswers.dequeue();
    }
    // The filter pair the save dialog reports as chosen; the first without one.
    QQueue<int> filterChoices;
    QString saveFileNameWithFilter(const QString& caption, const QString& proposedName,
                                   const QString& filter, int& chosenFilter) override
    {
        chosenFilter = filterChoices.isEmpty() ? 0 : filterChoices.dequeue();
        return saveFileName(caption, proposedName, filter);
    }
    int chooseItem(const QString& text, const QStringList& items) override
    {
        asked << text;
        choiceItems << items;
        return choiceAnswers.isEmpty() ? -1 : choiceAnswers.dequeue();
    }
    // Runs here as any answerer without a box does, the user cancelling
    // when told to.
    void run(const LongWork& work) override
    {
        ++longWorksRun;
        LongWork watched = work;
        watched.run = [&](const LongWork::Progress& progress) {
            work.run([&](qint64 done, qint64 total) {
                if (cancelLongWork)
                    throw WorkCancelled();
                progress(done, total);
            });
        };
        watched.showPercent = [&](int percent) {
            percentsShown << percent;
            if (showLongWorkPercent && work.showPercent)
                work.showPercent(percent);
        };
        InlineLongWork().run(watched);
    }
    std::optional<FontSettings> chooseFont(const FontSettings&) override
    {
        asked << QStringLiteral("<font dialog>");
        return fontAnswers.isEmpty() ? std::nullopt : fontAnswers.dequeue();
    }
};
