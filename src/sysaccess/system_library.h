#pragma once
// Libraries the program does not import. Each is loaded the first time one of
// its functions is asked for, by its full path in the system folder, and kept
// loaded: no copy beside the elevated program can stand in for it, and a
// start that never needs it (the shell, the file dialogs, the certificate
// names) does not pay for loading it and what it imports.

// The address of `function` in the system folder's `fileName` (such as
// "shell32.dll"); nullptr when the library or the function is missing.
void* SystemLibraryFunction(const char* fileName, const char* function);

// The same, as the function's own type; callers keep it in a static.
template <class Fn>
Fn SystemFunction(const char* fileName, const char* function) {
  return reinterpret_cast<Fn>(SystemLibraryFunction(fileName, function));
}
