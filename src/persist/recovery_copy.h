#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persist/atomic_file.h"

namespace keelmark {

// Where a save that must write over the file itself first keeps the whole
// new file: $XDG_STATE_HOME/Keelmark, or ~/.local/state/Keelmark.
std::string recoveryFolder();

// The complete new contents of a file whose save did not finish: a recovery
// copy in the state folder, or the hidden new file left beside it by a save
// that ended just before its rename.
struct InterruptedSave {
    std::string path;   // the file that was being saved
    std::string copy;   // where its new contents are kept
    std::string bytes;  // those contents
};

// Keeps the bytes that are about to be written over `path`, complete and on
// the disk, before anything of the file itself changes; `copy` receives the
// copy's name.
FileWriteResult keepRecoveryCopy(const std::string& path, std::string_view bytes, std::string& copy);

// The recovery copies in the state folder whose file does not hold them.
// Copies that are not whole (the save ended while making them, before the file
// was touched) and copies whose file holds them already are removed.
std::vector<InterruptedSave> interruptedSaves();

// The interrupted save of this one file, from the state folder or beside it,
// with the same cleaning up.
std::optional<InterruptedSave> interruptedSaveOf(const std::string& path);

// The name the hidden new file of a save of `path` gets beside it.
std::string hiddenCopyOf(const std::string& path);

// Puts the kept contents in the file's place through the safe replacement,
// then removes the copy; a replacement that fails keeps it.
FileWriteResult restoreInterruptedSave(const InterruptedSave& save);
void discardInterruptedSave(const InterruptedSave& save);

}  // namespace keelmark
