#pragma once

#include <string>
#include <vector>

// The checks that run inside a JVM, one per process. Each prints what failed and answers the
// process exit status: 0 when everything held.
std::vector<std::string> jvmCheckNames();
int runJvmCheck(const std::string& name);
