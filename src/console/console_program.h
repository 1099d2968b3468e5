#pragma once
// tavikc as a whole: the command line read, the output set up where it was
// asked to go, the request run, and its exit code, which a failed write of
// any output makes 1.
#include <string>
#include <vector>

int RunConsoleProgram(const std::vector<std::string>& arguments);
