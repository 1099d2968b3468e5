#include "sysaccess/reparse_points.h"

#include <windows.h>

#include "sysaccess/fs_redirection.h"
#include "sysaccess/win_text.h"

bool IsReparsePoint(const std::string& path) {
  std::wstring wide = Wide(path);
  // "C:\link\" names the target's contents on some systems: ask about the link.
  while (wide.size() > 3 && (wide.back() == L'\\' || wide.back() == L'/')) wide.pop_back();
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

PathWay CheckPathWay(const std::string& path) {
  NativeFileSystemScope native;
  // Every folder below the drive's root ("C:\"), then the file itself.
  for (std::size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
    if (IsReparsePoint(path.substr(0, at))) return PathWay::LinkOnTheWay;
  if (IsReparsePoint(path)) return PathWay::LinkOnTheWay;
  HANDLE file = CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return PathWay::Plain;  // not there: nothing to be led through
  BY_HANDLE_FILE_INFORMATION info = {};
  const bool several = GetFileInformationByHandle(file, &info) && info.nNumberOfLinks > 1;
  CloseHandle(file);
  return several ? PathWay::SeveralNames : PathWay::Plain;
}

FileShape ShapeOfOpenFile(void* handle) {
  BY_HANDLE_FILE_INFORMATION info = {};
  if (!GetFileInformationByHandle(static_cast<HANDLE>(handle), &info)) return FileShape::Unreadable;
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return FileShape::Link;
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return FileShape::Folder;
  return info.nNumberOfLinks == 1 ? FileShape::Plain : FileShape::SeveralNames;
}

std::string DescribePathWay(PathWay way) {
  switch (way) {
    case PathWay::Plain: return "";
    case PathWay::LinkOnTheWay:
      return "路径中有链接(重解析点),未写入 / a link (reparse point) lies on the way, so nothing was written";
    case PathWay::SeveralNames:
      return "该文件有多个名称(硬链接),未写入 / the file has more than one name (a hard link), so nothing was written";
  }
  return "";
}
