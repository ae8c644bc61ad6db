#pragma once

#include <string>

class QUndoStack;

namespace keelmark::edits {

// What each kind of step is called in the Undo and Redo items.
inline constexpr const char* kAddStep = "Add";
inline constexpr const char* kInsertStep = "Insert";
inline constexpr const char* kEditStep = "Edit";
inline constexpr const char* kDeleteStep = "Delete";
inline constexpr const char* kCutStep = "Cut";
inline constexpr const char* kPasteStep = "Paste";
inline constexpr const char* kPasteAtEndStep = "Paste At End";
inline constexpr const char* kRouteStep = "Route";
inline constexpr const char* kReverseStep = "Reverse Route";
inline constexpr const char* kVoyageStep = "Departure and Start Position";

// "&Undo Delete", or "&Undo" alone when there is nothing to undo; the same for Redo.
std::string undoItemText(const QUndoStack& history);
std::string redoItemText(const QUndoStack& history);

}  // namespace keelmark::edits
