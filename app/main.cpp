// The game's entry: the one application object, then the framework's start-up and loop.

#include "app/orba_app.h"

namespace {

COrbaApp theApp;

} // namespace

int main(int argc, char* argv[]) {
    return AfxWinMain(argc, argv);
}
