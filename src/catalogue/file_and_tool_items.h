#pragma once
// Registry items whose buttons also write files, run system tools or tell the
// shell about changes. Their lists use the same vocabulary as all others.
#include "catalogue/action_vocabulary.h"

ActionItem DesktopBrowserIconItem();  // c39: desktop browser icon
ActionItem ShortcutArrowItem();       // c72: blank overlay instead of the shortcut arrow
ActionItem FileHashPageItem();        // c78: hash page in the file properties
ActionItem SearchProvidersItem();     // c79: two search providers with their icons

// Where the payloads go, under the Windows folder the system reports.
constexpr char kOverlayIconSuffix[] = "\\sctavikdesktop.ico";
constexpr char kHashExtensionSuffix[] = "\\system32\\HashTab32.dll";
constexpr char kProviderIconFolderSuffix[] = "\\Web\\ico\\";
constexpr char kBaiduIconSuffix[] = "\\Web\\ico\\baidu.ico";
constexpr char kGoogleIconSuffix[] = "\\Web\\ico\\google.ico";
