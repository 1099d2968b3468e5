// Test programs start like the main program: on 64-bit Windows file-system
// redirection is off, so system-folder paths reach the native tools.
#include <gtest/gtest.h>

#include "sysaccess/edition.h"
#include "sysaccess/system.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (Is64BitWindows()) DisableFsRedirection();
  return RUN_ALL_TESTS();
}
