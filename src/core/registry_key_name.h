#pragma once
// Whether a key the registry opened is the key a path names. The system
// reports an open key by its full name ("\REGISTRY\MACHINE\SOFTWARE\X"); a
// registry link on the way (one the user's account made in its own keys, say)
// shows there as a name elsewhere.
#include <string>

// True when kernelName is path's key, allowing only for the links and views
// Windows itself keeps on the way:
//   HKEY_LOCAL_MACHINE\X          \REGISTRY\MACHINE\X
//   HKEY_USERS\X                  \REGISTRY\USER\X (S-1-5-18 is also .DEFAULT)
//   HKEY_CURRENT_USER\X           \REGISTRY\USER\<ownSid>\X
//   ...\<sid>\Software\Classes\X  \REGISTRY\USER\<sid>_Classes\X
//   HKEY_CLASSES_ROOT\X           the machine's classes or <ownSid>_Classes
//   HKEY_CURRENT_CONFIG\X         ...\Hardware Profiles\Current\X
//   CurrentControlSet             ControlSet001 (any three digits)
//   Hardware Profiles\Current     Hardware Profiles\0001 (any four digits)
//   Wow6432Node\Classes           Classes\Wow6432Node
// Names are compared as the registry compares ASCII: letter case ignored.
bool RegKernelNameIsPath(const std::string& kernelName, const std::string& path,
                         const std::string& ownSid);
