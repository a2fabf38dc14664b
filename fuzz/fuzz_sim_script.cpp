// Feeds arbitrary bytes to the headless driver as a script, as a bug report could carry them.

#include "tools/orba-sim/sim_session.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    const int status = CSimSession(1'000'000'000).Run(in, out, err);
    // The session ends either at the end of input in silence or after one reported line.
    const bool reported = !err.str().empty();
    if (!(status == 0 && !reported) && !(status == 2 && reported))
        __builtin_trap();
    return 0;
}
