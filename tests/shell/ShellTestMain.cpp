#include "shell/VentoramaApplication.h"

#include <gtest/gtest.h>

// The window tests run in the program's own application object, which hands errors that
// reach the event loop to the window.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TVentoramaApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
