/*
 * Asks the user through modal Qt dialogs and turns each result into a plain value for the caller.
 * The Yes/No questions go through askYesNo() and the file questions through askFileName(), which
 * has fileFilter() translate the "description|pattern" text first. Every dialog takes the window
 * active at that moment as its parent, and a scope object set up beforehand governs the cursor
 * until the answer is in.
 */
#include "gui/app/dialog_questions.h"

#include "gui/common/busy_cursor.h"
#include "gui/settings/font_settings_qt.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

QString title()
{
    return QApplication::applicationName();
}

// A filter of "description|pattern" pairs in the dialog's own form, with
// the first pattern's extension as the one a bare name gets.
struct FileFilter
{
    QString nameFilters;
    QString defaultSuffix;
    QStringList names;    // each pair's entry in the dialog
    QStringList suffixes; // each pair's extension, empty for several patterns
};

// Only a single pattern yields an extension: "*.qlx" gives "qlx", while "*.htm;*.html" gives an
// empty text, since neither extension is the obvious one.
QString suffixOf(const QString& pattern)
{
    return pattern.startsWith(QLatin1String("*.")) && !pattern.contains(QLatin1Char(';'))
               ? pattern.mid(2)
               : QString();
}

// "Projects|*.qlx|Pages|*.htm;*.html" becomes "Projects (*.qlx);;Pages (*.htm *.html)", with the
// suffixes "qlx" and empty. names and suffixes grow together, so one index serves both.
FileFilter fileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList names;
    QStringList suffixes;
    // Steps over whole pairs; a last part without a partner is dropped, and an empty filter gives
    // no entries.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& pattern = parts[i + 1];
        suffixes << suffixOf(pattern);
        // A description with a bracket is used unchanged, so it must already list its patterns
        // there. Otherwise they are appended, with spaces in place of semicolons as Qt expects.
        names << (parts[i].contains(QLatin1Char('('))
                      ? parts[i]
                      : QStringLiteral("%1 (%2)").arg(
                            parts[i],
                            QString(pattern).replace(QLatin1Char(';'), QLatin1Char(' '))));
    }
    return {names.join(QLatin1String(";;")), suffixOf(parts.value(1)), names, suffixes};
}

// `start` is a folder, or a file name the dialog proposes in its folder.
// `chosenFilter`, when given, receives the index of the pair chosen.
QString askFileName(QFileDialog::AcceptMode mode, const QString& caption, const QString& start,
                    const QString& filter, int* chosenFilter = nullptr)
{
    // A named local, so that it lasts until the function returns and thus for as long as the
    // dialog is open.
    const NormalCursorWhileAsking normalCursor;
    // Declared before the dialog and so destroyed after it; the lambda below holds a reference to
    // it.
    const FileFilter filters = fileFilter(filter);
    QFileDialog dialog(dialogParent(), caption, QString(), filters.nameFilters);
    dialog.setAcceptMode(mode);
    // Opening accepts only a file that exists, while saving must also accept a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(filters.defaultSuffix);
    // A bare name gets the extension of the filter shown when it is typed.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &filters](const QString& name) {
                         // The signal carries the entry's text, which leads back to the pair's
                         // position and from there to its suffix. An entry not in the list leaves
                         // the suffix as it was.
                         const qsizetype index = filters.names.indexOf(name);
                         if (index >= 0)
                             dialog.setDefaultSuffix(filters.suffixes.at(index));
                     });
    const QFileInfo proposed(start);
    // The trailing slash is tested apart from isDir(), so that a folder that does not exist is
    // still not taken for a file name. Other texts are split: "/data/films.qlx" opens "/data" and
    // proposes "films.qlx".
    if (start.isEmpty() || start.endsWith(QLatin1Char('/')) || proposed.isDir()) {
        dialog.setDirectory(start);
    } else {
        dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    }
    // A cancelled dialog gives an empty name and leaves *chosenFilter untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // indexOf() gives -1 for an entry it does not find; max() turns that into 0, the first pair.
    if (chosenFilter)
        *chosenFilter =
            int(std::max<qsizetype>(0, filters.names.indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles().constFirst();
}

// Every Yes/No question the program asks is whether to go on with something
// that may cost work (discarding changes, quitting unsaved): a reflexive
// Enter or Esc must keep the work, so No is the default and the escape.
Questions::Answer askYesNo(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    const NormalCursorWhileAsking normalCursor;
    QMessageBox box(icon, caption, text, QMessageBox::Yes | QMessageBox::No, dialogParent());
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    // Anything other than a click on Yes counts as No.
    return box.exec() == QMessageBox::Yes ? Questions::Answer::Yes : Questions::Answer::No;
}

} // namespace

Questions::Answer DialogQuestions::confirm(const QString& text)
{
    return askYesNo(QMessageBox::Question, title(), text);
}

Questions::Answer DialogQuestions::confirmWarning(const QString& caption, const QString& text)
{
    return askYesNo(QMessageBox::Warning, caption, text);
}

Questions::Answer DialogQuestions::confirmUnsaved(const QString& caption, const QString& text,
                                                  const QString& saveButton)
{
    const NormalCursorWhileAsking normalCursor;
    // A caption of its own makes this a warning; without one it is a plain question under the
    // program's name.
    const bool ownCaption = !caption.isEmpty();
    QMessageBox box(ownCaption ? QMessageBox::Warning : QMessageBox::Question,
                    ownCaption ? caption : title(), text, QMessageBox::Yes | QMessageBox::No,
                    dialogParent());
    // The box owns the added button, so the pointer holds only while the box exists.
    QPushButton* save = box.addButton(saveButton, QMessageBox::AcceptRole);
    save->setObjectName(QStringLiteral("SaveButton"));
    // As with every Yes/No question, Enter and Esc keep the user's work.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    box.exec();
    // The added button has no standard code for exec() to return, so the clicked button itself is
    // compared.
    if (box.clickedButton() == save)
        return Questions::Answer::Save;
    return box.clickedButton() == box.button(QMessageBox::Yes) ? Questions::Answer::Yes
                                                               : Questions::Answer::No;
}

void DialogQuestions::information(const QString& text)
{
    const NormalCursorWhileAsking normalCursor;
    QMessageBox::information(dialogParent(), title(), text);
}

void DialogQuestions::error(const QString& text)
{
    const NormalCursorWhileAsking normalCursor;
    QMessageBox::critical(dialogParent(), title(), text);
}

QString DialogQuestions::inputText(const QString& caption, const QString& prompt,
                                   const QString& proposed)
{
    const NormalCursorWhileAsking normalCursor;
    bool ok = false;
    const QString text =
        QInputDialog::getText(dialogParent(), caption, prompt, QLineEdit::Normal, proposed, &ok);
    // An emptied text that was accepted is returned as empty; only cancelling brings back the
    // proposal.
    return ok ? text : proposed;
}

int DialogQuestions::chooseItem(const QString& text, const QStringList& items)
{
    const NormalCursorWhileAsking normalCursor;
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(title());
    dialog.setLabelText(text);
    dialog.setComboBoxItems(items);
    // Shows the entries as an open list instead of a drop-down box.
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    // The dialog returns the entry's text, not its position, so with two equal entries the first
    // one's index comes back.
    return int(items.indexOf(dialog.textValue()));
}

QString DialogQuestions::openFileName(const QString& caption, const QString& folder,
                                      const QString& filter)
{
    return askFileName(QFileDialog::AcceptOpen, caption, folder, filter);
}

QString DialogQuestions::saveFileName(const QString& caption, const QString& proposedName,
                                      const QString& filter)
{
    return askFileName(QFileDialog::AcceptSave, caption, proposedName, filter);
}

QString DialogQuestions::saveFileNameWithFilter(const QString& caption, const QString& proposedName,
                                                const QString& filter, int& chosenFilter)
{
    // Set beforehand because askFileName() writes the index only when a file was chosen.
    chosenFilter = 0;
    return askFileName(QFileDialog::AcceptSave, caption, proposedName, filter, &chosenFilter);
}

std::optional<FontSettings> DialogQuestions::chooseFont(const FontSettings& current)
{
    const NormalCursorWhileAsking normalCursor;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(current), dialogParent());
    if (!ok)
        return std::nullopt;
    // Asked for again because the dialog has closed since. The window's vertical resolution goes
    // into the conversion, and the default stands in when no window is active.
    QWidget* parent = dialogParent();
    return FromQFont(chosen, current, parent ? parent->logicalDpiY() : kDefaultPixelsPerInch);
}
