#pragma once
// Context-menu modules of other makers than Microsoft, registered for all
// files, all file-system objects and folders.
#include <string>
#include <vector>

// Parent keys, in the order they are read.
extern const char* const kContextMenuHandlerParents[3];
constexpr char kClassIdRoot[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\";

struct ShellExtensionLists {
  std::vector<std::string> displayNames;  // "file[maker]"
  std::vector<std::string> modulePaths;   // leading %NAME% expanded
  std::vector<std::string> handlerKeys;   // parent + "\" + handler: what removal deletes
};

// A handler is listed when its default value names a class under
// HKEY_LOCAL_MACHINE\SOFTWARE\Classes\CLSID whose InprocServer32 (text, else
// expandable text) names a module with version information whose maker is not
// "Microsoft Corporation". A handler under two parents is listed twice.
ShellExtensionLists EnumShellExtensions();

// Removes the handler key with its subkeys; the module file stays. True when
// the key is absent afterwards (also when it was already gone).
bool RemoveShellExtension(const std::string& handlerKey);
