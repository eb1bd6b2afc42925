/*
 * Opens a web address and shows the same error message whether the address is refused or the
 * opener fails. VisitHomepage checks the address and hands it to the opener with a callback for
 * the outcome. OpenWithDesktop, the default opener, starts a process and reports its result at
 * most once.
 */
#include "gui/app/visit_homepage.h"

#include "core/app/questions.h"
#include "core/settings/text_lookup.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <memory>

void OpenWithDesktop(const QUrl& url, std::function<void(bool)> done)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        // Deferred to the event loop, so the callback does not run before this function has
        // returned.
        QTimer::singleShot(0, [done] { done(false); });
        return;
    }
    // The process outlives the window if need be: an opener that waits for
    // the browser must not take it down when the program ends first.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Both connections hold their own copy of report, so the flag is shared to make the second
    // report a no-op.
    auto reported = std::make_shared<bool>(false);
    auto report = [process, done, reported](bool started) {
        if (*reported)
            return;
        *reported = true;
        done(started);
        // This runs inside one of the process's own signals, where deleting it at once would be
        // unsafe.
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [report](QProcess::ProcessError error) {
                         // Other errors, such as a crash, are left to the finished signal.
                         if (error == QProcess::FailedToStart)
                             report(false);
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [report](int exitCode, QProcess::ExitStatus status) {
                         report(status == QProcess::NormalExit && exitCode == 0);
                     });
    process->start();
}

void VisitHomepage(const QString& address, const TextLookup& texts, Questions& questions,
                   const UrlOpener& open)
{
    const QString message = texts.MessageTexts.MsgBrowserError;
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    // Text without a scheme parses as a path with no host, so it is refused too.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        questions.error(message);
        return;
    }
    // The callback can run after this function returns, so the Questions object must live until
    // then.
    Questions* asked = &questions;
    open(url, [asked, message](bool started) {
        if (!started)
            asked->error(message);
    });
}
