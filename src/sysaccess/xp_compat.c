/* Windows XP has no GetTickCount64, but the MinGW thread library that the C++
 * runtime uses for exceptions imports it. This definition of the import slot
 * takes the place of the real import in every program of this project: it
 * uses the real function where Windows has it, else GetTickCount (which wraps
 * after 49.7 days; the thread library only measures short waits with it). */
#include <windows.h>
typedef ULONGLONG(WINAPI* TickCount64Fn)(void);
static ULONGLONG WINAPI TickCount64(void) {
  static TickCount64Fn real;
  static int looked;
  if (!looked) { real = (TickCount64Fn)(void*)GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTickCount64"); looked = 1; }
  return real ? real() : (ULONGLONG)GetTickCount();
}
#ifdef _WIN64
TickCount64Fn __imp_GetTickCount64 = TickCount64;
#else
TickCount64Fn imp_GetTickCount64 __asm__("__imp__GetTickCount64@0") = TickCount64;
#endif
