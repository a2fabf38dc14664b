// A program that only starts: it says "started" once start-up got past the display check.

#include <cstdio>

#include "platform/app.h"

namespace {

class ProbeApp : public CWinApp {
public:
    BOOL InitInstance() override {
        std::puts("started");
        return FALSE;
    }
};

ProbeApp theApp;

} // namespace

int main(int argc, char* argv[]) {
    return AfxWinMain(argc, argv);
}
