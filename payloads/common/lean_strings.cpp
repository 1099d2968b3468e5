// Linked into the embedded programs that use strings: the strings compiled
// here without exceptions, since the C++ library's own compiled copies would
// bring the unwinder and its thread library into these small files.
#include <string>

template class std::basic_string<char>;
template class std::basic_string<wchar_t>;
