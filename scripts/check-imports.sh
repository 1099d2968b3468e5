#!/usr/bin/env bash
# Fails when a program for Windows XP imports a DLL or function that XP lacks.
#   scripts/check-imports.sh FILE...
set -euo pipefail
forbidden_functions='^(GetTickCount64|InitializeConditionVariable|SleepConditionVariable(CS|SRW)|WakeConditionVariable|WakeAllConditionVariable|InitializeSRWLock|AcquireSRWLock(Exclusive|Shared)|ReleaseSRWLock(Exclusive|Shared)|TryAcquireSRWLock(Exclusive|Shared)|InitOnce[A-Za-z]*|GetSystemTimePreciseAsFileTime|CreateSymbolicLink[AW]|RegDeleteKeyEx[AW]|RegGetValue[AW]|RegDeleteTree[AW]|RegCopyTree[AW]|SetDefaultDllDirectories|AddDllDirectory|RemoveDllDirectory|GetFinalPathNameByHandle[AW]|CompareStringEx|CompareStringOrdinal|LCIDToLocaleName|LocaleNameToLCID|GetLocaleInfoEx|Fls(Alloc|Free|GetValue|SetValue)|CreateEventEx[AW]|CreateMutexEx[AW]|CreateSemaphoreEx[AW]|GetErrorMode|Wow64DisableWow64FsRedirection|Wow64RevertWow64FsRedirection|IsWow64Process|GetNativeSystemInfo|SetDllDirectory[AW]|GetUserDefaultLocaleName|K32[A-Za-z]*|QueryFullProcessImageName[AW]|TaskDialog[A-Za-z]*|SHGetKnownFolderPath|ChangeWindowMessageFilter[A-Za-z]*|SetProcessDPIAware)$'
# version.dll and winspool.drv are left out on purpose: they are not known DLLs,
# so an imported copy could be planted beside the elevated program. Load them
# from the system folder.
allowed_dlls='^(kernel32|user32|gdi32|advapi32|shell32|comctl32|comdlg32|ole32|oleaut32|msvcrt|shlwapi|uuid|imm32|winmm|crypt32|msimg32)\.dll$'
status=0
for file in "$@"; do
  dump=$(x86_64-w64-mingw32-objdump -p "$file")
  dlls=$(awk '/DLL Name:/ {print tolower($3)}' <<<"$dump")
  functions=$(awk '/DLL Name:/ {inside=1; next} inside && NF>=3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ {print $3}' <<<"$dump")
  while read -r dll; do
    [[ -z $dll ]] && continue
    if ! grep -Eq "$allowed_dlls" <<<"$dll"; then echo "$file: imports $dll, which Windows XP may lack"; status=1; fi
  done <<<"$dlls"
  while read -r fn; do
    [[ -z $fn ]] && continue
    if grep -Eq "$forbidden_functions" <<<"$fn"; then echo "$file: imports $fn, which Windows XP lacks (look it up at run time)"; status=1; fi
  done <<<"$functions"
  count=$(grep -c . <<<"$functions" || true)
  [[ $status -eq 0 ]] && echo "$file: $count imports, all present on Windows XP"
done
exit $status
