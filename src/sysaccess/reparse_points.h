#pragma once
// Whether a path is a reparse point (junction, symbolic link, mount point):
// walks that delete files must not be led elsewhere through one.
#include <string>

// True when the file or folder at path exists and is a reparse point.
bool IsReparsePoint(const std::string& path);

// Whether writing or removing the file at path stays at that path.
enum class PathWay {
  Plain,          // nothing on the way leads elsewhere
  LinkOnTheWay,   // a folder on the way, or the file itself, is a reparse point
  SeveralNames,   // the file has more than one name (a hard link)
};
// Checks every folder from the drive's root down, and the file when it is there.
PathWay CheckPathWay(const std::string& path);
// The reason in words, for a put-back that was refused ("" for Plain).
std::string DescribePathWay(PathWay way);

// What a name leads to when opened as itself (a reparse point is never
// followed): only a Plain file is one this elevated program copies or
// removes, since a second name may be a user's link to a file only
// administrators could read or change.
enum class FileShape {
  Plain,         // a file with one name
  Absent,        // nothing of that name
  Link,          // a reparse point (junction, symbolic link)
  Folder,        // a folder
  SeveralNames,  // a file with more than one name (a hard link to some other file)
  Unreadable,    // it could not be opened or asked
};
// The shape of a file or folder open as itself (a HANDLE).
FileShape ShapeOfOpenFile(void* handle);
