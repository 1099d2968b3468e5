// Test programs start like the main program: file-system redirection stays on
// for the thread; the system-access helpers reach the native system folder on
// their own, each around its own operation.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
