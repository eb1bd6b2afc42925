#include "gui/app/dialog_questions.h"

#include "gui/settings/font_settings_qt.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

QString title()
{
    return QApplication::applicationName();
}

} // namespace

Questions::Answer DialogQuestions::confirm(const QString& text)
{
    const auto button =
        QMessageBox::question(dialogParent(), title(), text, QMessageBox::Yes | QMessageBox::No);
    return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void DialogQuestions::information(const QString& text)
{
    QMessageBox::information(dialogParent(), title(), text);
}

void DialogQuestions::error(const QString& text)
{
    QMessageBox::critical(dialogParent(), title(), text);
}

QString DialogQuestions::inputText(const QString& caption, const QString& prompt,
                                   const QString& proposed)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(dialogParent(), caption, prompt, QLineEdit::Normal, proposed, &ok);
    return ok ? text : proposed;
}

QString DialogQuestions::openFileName(const QString& caption, const QString& folder,
                                      const QString& filter)
{
    return QFileDialog::getOpenFileName(dialogParent(), caption, folder, filter);
}

QString DialogQuestions::saveFileName(const QString& caption, const QString& proposedName,
                                      const QString& filter)
{
    return QFileDialog::getSaveFileName(dialogParent(), caption, proposedName, filter);
}

std::optional<FontSettings> DialogQuestions::chooseFont(const FontSettings& current)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(current), dialogParent());
    if (!ok)
        return std::nullopt;
    QWidget* parent = dialogParent();
    return FromQFont(chosen, current, parent ? parent->logicalDpiY() : kDefaultPixelsPerInch);
}
