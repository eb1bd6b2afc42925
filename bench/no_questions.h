#pragma once

// The answers of a benchmark run: nobody is asked anything, every
// confirmation is yes and every file dialog is cancelled.

#include "core/app/questions.h"

class NoQuestions : public Questions
{
public:
    Answer confirm(const QString&) override { return Answer::Yes; }
    void information(const QString&) override {}
    void error(const QString&) override {}
    QString inputText(const QString&, const QString&, const QString& proposed) override
    {
        return proposed;
    }
    QString openFileName(const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    QString saveFileName(const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    std::optional<FontSettings> chooseFont(const FontSettings&) override { return {}; }
};
