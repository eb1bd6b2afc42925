#pragma once

#include "core/app/questions.h"

#include <QQueue>
#include <QStringList>

// Answers the program's questions from a script and records what was asked.
class ScriptedQuestions : public Questions
{
public:
    ScriptedQuestions() { Questions::install(this); }
    ~ScriptedQuestions() override { Questions::install(nullptr); }

    QQueue<Answer> confirmAnswers;
    QQueue<QString> textAnswers;                     // input boxes and file dialogs
    QStringList asked;                               // every text shown, in order
    QQueue<std::optional<FontSettings>> fontAnswers; // nothing: the font dialog is cancelled
    QStringList warningCaptions;                     // the captions of confirmWarning
    QStringList fileFilters;                         // the filter of each file dialog
    QStringList fileStarts; // the folder or name each file dialog started at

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
    void information(const QString& text) override { asked << text; }
    void error(const QString& text) override { asked << text; }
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
    std::optional<FontSettings> chooseFont(const FontSettings&) override
    {
        asked << QStringLiteral("<font dialog>");
        return fontAnswers.isEmpty() ? std::nullopt : fontAnswers.dequeue();
    }
};
