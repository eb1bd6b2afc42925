#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Decides which menu items and toolbar buttons of the main window can be
// used, by their names. Three reasons can switch one off, and they combine:
// - the command is not available in this build (it stays off whatever else
//   happens, so that restoring the document window never switches on a
//   command that does nothing);
// - the item is a toolbar button that follows the document window and that
//   window is minimized;
// - the item pastes and the clipboard offers no text;
// - the item undoes (redoes) and the project has no step to undo (redo).
class CommandAvailability
{
public:
    // Registers an item; a new item is unavailable until marked available.
    void add(const QString& name);
    void setAvailable(const QString& name, bool available);
    void setFollowsDocument(const QString& name);
    void setNeedsClipboardText(const QString& name);
    void setNeedsUndoStep(const QString& name);
    void setNeedsRedoStep(const QString& name);

    // A minimized document also forgets the clipboard state of the toolbar
    // items that follow it: after the restore they wait for the next check.
    void setDocumentMinimized(bool minimized);
    // The result of one clipboard check; only items that follow the
    // document ignore it while the document is minimized, since the check
    // does not run then.
    void setClipboardHasText(bool hasText);

    // What the project's history offers now.
    void setHistorySteps(bool canUndo, bool canRedo);

    bool isAvailable(const QString& name) const;
    bool isEnabled(const QString& name) const;
    bool followsDocument(const QString& name) const;
    bool needsClipboardText(const QString& name) const;
    bool needsHistoryStep(const QString& name) const;
    QStringList names() const { return m_order; }

private:
    struct State
    {
        bool available = false;
        bool followsDocument = false;
        bool needsClipboardText = false;
        bool clipboardHasText = false;
        bool needsUndoStep = false;
        bool needsRedoStep = false;
    };
    const State* find(const QString& name) const;

    QHash<QString, State> m_states;
    QStringList m_order;
    bool m_documentMinimized = false;
    bool m_canUndo = false;
    bool m_canRedo = false;
};
