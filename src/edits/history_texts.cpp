/*
 * Builds the Undo and Redo item labels from the history: a fixed verb, then the name of the step
 * that would be taken next.
 */
#include "edits/history_texts.h"

#include <QUndoStack>

namespace keelmark::edits {
namespace {

std::string itemText(const char* verb, const QString& step)
{
    std::string text = verb;
    // With no step the verb stands alone, without a trailing space.
    if (!step.isEmpty()) {
        text += ' ';
        text += step.toLatin1().toStdString();
    }
    return text;
}

}  // namespace

std::string undoItemText(const QUndoStack& history)
{
    return itemText("&Undo", history.canUndo() ? history.undoText() : QString());
}

std::string redoItemText(const QUndoStack& history)
{
    return itemText("&Redo", history.canRedo() ? history.redoText() : QString());
}

}  // namespace keelmark::edits
