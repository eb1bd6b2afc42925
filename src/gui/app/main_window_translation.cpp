// The main window's own translation, run at creation when the language is
// not English: the menus, the New Project drop-down, the toolbar tooltips,
// the Quick Find box and the message texts.
#include "gui/app/command_table.h"
#include "gui/app/main_window.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

// Items whose key is not their English caption. A toolbar button's tooltip
// takes the key of the menu item of its command.
QString keyOf(const CommandRow& row)
{
    static const QHash<QString, QString> differing = {
        {QStringLiteral("CustomIndex1"), QStringLiteral("Custom Projects")},
        {QStringLiteral("Excel1"), QStringLiteral("Excel Files")},
        {QStringLiteral("TextFile1"), QStringLiteral("Text Files")},
        {QStringLiteral("ExcelFile1"), QStringLiteral("Excel Files")},
        {QStringLiteral("HTMLFile1"), QStringLiteral("HTML Files")},
        {QStringLiteral("WhatIs1"), QStringLiteral("What Is")},
    };
    const QString name = QString::fromLatin1(row.menuItem);
    return differing.value(name, QString::fromLatin1(row.caption));
}

} // namespace

void TForm1::Translate1Click()
{
    m_texts.BeginTranslation(Settings.Language);
    translateCommands();
    const QString quickFind = m_texts.LookupText(QStringLiteral("QuickFind"));
    m_quickFind->setToolTip(quickFind);
    m_quickFind->setText(quickFind);
    m_texts.TranslateMessageTexts();
}

void TForm1::translateCommands()
{
    // Menus in menu order, then the drop-down, then the tooltips left to right.
    for (const CommandRow& row : CommandTable()) {
        const QString text = m_texts.LookupText(keyOf(row));
        const QString name = QString::fromLatin1(row.menuItem);
        if (QMenu* menu = m_menus.value(name))
            menu->setTitle(text);
        else if (QAction* item = m_actions.value(name))
            item->setText(text);
    }
    for (const CommandRow& row : CommandTable()) {
        if (row.dropDownItem)
            m_actions.value(QString::fromLatin1(row.dropDownItem))
                ->setText(m_texts.LookupText(keyOf(row)));
    }
    for (const CommandRow& row : CommandTable()) {
        if (row.toolButton)
            m_buttons.value(QString::fromLatin1(row.toolButton))
                ->setToolTip(m_texts.LookupText(keyOf(row)));
    }
    // Undo and Redo name the step they would take.
    HistoryChanged();
}
