// Writing a user's file so that it is never torn: the new text goes to a
// temporary file in the same folder, is flushed to the disk, and is renamed
// over the old file in one step. A crash, a kill or a full disk at any moment
// leaves the old file or the new one, whole. No toolkit.
#ifndef NETQUILL_NETQUILL_ATOMIC_FILE_H
#define NETQUILL_NETQUILL_ATOMIC_FILE_H

#include <string>
#include <string_view>

// Write_File_Atomically replaces (or creates) the file at path with text. A
// replaced file keeps its permissions; a new one gets 0666 less the umask,
// as any file the user makes. On failure the file at path is as it was, no
// temporary file is left, and *error is one line naming the cause ("No
// space left on device"); it returns false. The temporary files that saves
// of path which were killed left beside it (".lab.nqplan.Ab12Cd") are
// removed first. A symbolic link at path is followed: the file it points to
// is replaced, and the link stays.
bool Write_File_Atomically(const std::string& path, std::string_view text, std::string* error);

// Read_Whole_File reads the file at path into *text; on failure *error is
// the cause and it returns false.
bool Read_Whole_File(const std::string& path, std::string* text, std::string* error);

#endif
