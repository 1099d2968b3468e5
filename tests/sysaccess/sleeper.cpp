// tavik_sleeper [MILLISECONDS [EXITCODE]]: without arguments it sleeps 5 s.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
  const unsigned long ms = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 5000;
  const int code = argc > 2 ? std::atoi(argv[2]) : 0;
  Sleep(ms);
  return code;
}
