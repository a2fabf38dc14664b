// The main of the GoogleTest programs that draw or make windows: a QApplication on the
// offscreen platform unless the environment names another, so no display is needed. Test
// discovery at build time runs these programs without the tests' environment.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
