#include "core/app/questions.h"

#include "core/app/user_error.h"

namespace {

Questions* installedQuestions = nullptr;

} // namespace

Questions& Questions::current()
{
    // The program installs its dialogs before the first window exists; a
    // question asked with nothing installed is a programming error that
    // must not pass for an answer.
    if (!installedQuestions)
        throw UserError(QStringLiteral("No way to ask the user was installed"));
    return *installedQuestions;
}

void Questions::install(Questions* questions)
{
    installedQuestions = questions;
}

void ReportError(Questions& questions, const QString& text)
{
    questions.error(text + QLatin1Char('.'));
}

void ReportError(const QString& text)
{
    ReportError(Questions::current(), text);
}
