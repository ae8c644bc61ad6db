#pragma once

namespace keelmark {

// The moments of a save at which a kill leaves something different on the
// disk. Tests stop a save at each of them to see what the next start finds.
enum class SaveStage {
    NewFileHalfWritten,  // the new file beside the old one holds half its bytes
    NewFileComplete,     // complete and on the disk under its hidden name, not yet renamed
    NewFileInPlace,      // renamed over the old file, the folder not yet flushed
    RecoveryCopyKept,    // the recovery copy of an in-place write is on the disk
    HalfWrittenInPlace,  // the file itself holds half the new bytes
    WrittenInPlace,      // the file holds the new bytes, the recovery copy not yet removed
};

// Called at each stage of every save while set; null by default. The program
// never sets it: it is the fault point through which tests end a save.
using SaveStageHook = void (*)(SaveStage stage);
void setSaveStageHook(SaveStageHook hook);

}  // namespace keelmark
