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

    Answer confirm(const QString& text) override
    {
        asked << text;
        return confirmAnswers.isEmpty() ? Answer::No : confirmAnswers.dequeue();
    }
    void information(const QString& text) override { asked << text; }
    void error(const QString& text) override { asked << text; }
    QString inputText(const QString&, const QString& prompt, const QString& proposed) override
    {
        asked << prompt;
        return textAnswers.isEmpty() ? proposed : textAnswers.dequeue();
    }
    QString openFileName(const QString& caption, const QString&, const QString&) override
    {
        asked << caption;
        return textAnswers.isEmpty() ? QString() : textAnswers.dequeue();
    }
    QString saveFileName(const QString& caption, const QString&, const QString&) override
    {
        asked << caption;
        return textAnswers.isEmpty() ? QString() : textAnswers.dequeue();
    }
    std::optional<FontSettings> chooseFont(const FontSettings&) override
    {
        asked << QStringLiteral("<font dialog>");
        return fontAnswers.isEmpty() ? std::nullopt : fontAnswers.dequeue();
    }
};
