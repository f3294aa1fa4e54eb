#include "support/jvm/InProcessJvm.h"

// The entry point of a test program that runs in the JVM: the JVM starts before the first test
// and is destroyed after the last.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new InProcessJvm);
    return RUN_ALL_TESTS();
}
