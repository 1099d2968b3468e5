// Linked into every embedded program: they are built without exceptions, so
// allocation failure ends the process at once instead of pulling the C++
// unwinder, its thread support and the name demangler into files that
// travel inside the main program.
#include <windows.h>

#include <cstdlib>
#include <new>

namespace {
void* Allocate(std::size_t size) {
  void* block = HeapAlloc(GetProcessHeap(), 0, size ? size : 1);
  if (!block) std::abort();
  return block;
}
void Free(void* block) {
  if (block) HeapFree(GetProcessHeap(), 0, block);
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, std::size_t) noexcept { Free(block); }
void operator delete[](void* block, std::size_t) noexcept { Free(block); }

// The library's error paths for string and vector misuse; with exceptions off
// they end the process, as the C++ library's manual allows for such builds.
namespace std {
void __throw_length_error(const char*) { std::abort(); }
void __throw_logic_error(const char*) { std::abort(); }
void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }
void __throw_bad_alloc() { std::abort(); }
void __throw_bad_array_new_length() { std::abort(); }
void __throw_bad_function_call() { std::abort(); }
}  // namespace std

namespace __gnu_cxx {
// The default handler prints the demangled exception type; nothing is thrown here.
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
