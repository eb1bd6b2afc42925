/*
 * Keeps a set of flags for each named command and works out from them whether it can be used now.
 * The setters register a name on first use, so their order does not matter. The minimized state
 * and the undo and redo steps are held once for all commands, while the clipboard result is stored
 * per command.
 */
#include "gui/app/command_availability.h"

void CommandAvailability::add(const QString& name)
{
    if (!m_states.contains(name))
        m_order << name;
    // operator[] inserts a default state for a new name and leaves an existing one as it is, so
    // adding twice loses no flags.
    m_states[name];
}

void CommandAvailability::setAvailable(const QString& name, bool available)
{
    add(name);
    m_states[name].available = available;
}

void CommandAvailability::setFollowsDocument(const QString& name)
{
    add(name);
    m_states[name].followsDocument = true;
}

void CommandAvailability::setNeedsClipboardText(const QString& name)
{
    add(name);
    m_states[name].needsClipboardText = true;
}

void CommandAvailability::setNeedsUndoStep(const QString& name)
{
    add(name);
    m_states[name].needsUndoStep = true;
}

void CommandAvailability::setNeedsRedoStep(const QString& name)
{
    add(name);
    m_states[name].needsRedoStep = true;
}

void CommandAvailability::setHistorySteps(bool canUndo, bool canRedo)
{
    m_canUndo = canUndo;
    m_canRedo = canRedo;
}

void CommandAvailability::setDocumentMinimized(bool minimized)
{
    m_documentMinimized = minimized;
    if (!minimized)
        return;
    // The flag is cleared here and not set again on restore, so a paste button stays off until
    // setClipboardHasText(true) is called.
    for (State& state : m_states) {
        if (state.followsDocument)
            state.clipboardHasText = false;
    }
}

void CommandAvailability::setClipboardHasText(bool hasText)
{
    for (State& state : m_states) {
        if (state.followsDocument && m_documentMinimized)
            continue;
        state.clipboardHasText = hasText;
    }
}

bool CommandAvailability::isAvailable(const QString& name) const
{
    const State* state = find(name);
    return state && state->available;
}

bool CommandAvailability::isEnabled(const QString& name) const
{
    const State* state = find(name);
    if (!state || !state->available)
        return false;
    if (state->followsDocument && m_documentMinimized)
        return false;
    // A step flag counts only for a command that asks for it, so canUndo being false does not
    // touch other items.
    if ((state->needsUndoStep && !m_canUndo) || (state->needsRedoStep && !m_canRedo))
        return false;
    return !state->needsClipboardText || state->clipboardHasText;
}

bool CommandAvailability::followsDocument(const QString& name) const
{
    const State* state = find(name);
    return state && state->followsDocument;
}

bool CommandAvailability::needsClipboardText(const QString& name) const
{
    const State* state = find(name);
    return state && state->needsClipboardText;
}

bool CommandAvailability::needsHistoryStep(const QString& name) const
{
    const State* state = find(name);
    return state && (state->needsUndoStep || state->needsRedoStep);
}

const CommandAvailability::State* CommandAvailability::find(const QString& name) const
{
    const auto it = m_states.constFind(name);
    // The pointer refers into the hash, so it must not be kept across a call that adds a name.
    return it == m_states.constEnd() ? nullptr : &*it;
}
