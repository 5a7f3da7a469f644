// The station program: no arguments; 0 on a normal end, negative when the
// start-up or the run fails.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>

#include <guisan/exception.hpp>

#include "terminal/app/TRouletteStandaloneApp.h"

namespace {

void PrintToolkitException(const gcn::Exception& e)
{
    std::printf("F:%s, File:%s(ln:%d), Error: %s\n", e.getFunction().c_str(), e.getFilename().c_str(), e.getLine(),
                e.getMessage().c_str());
}

} // namespace

int main()
{
    // Pictures and screen captures (a full screen is 8 MB) get mappings of
    // their own, given back when freed: without a fixed threshold the
    // allocator raises it after the first such free and keeps the freed
    // pictures' memory in its heaps from then on.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    std::printf("\n");
    srandom(static_cast<unsigned int>(std::time(nullptr)));
    setenv("TZ", "", 1);
    tzset();

    auto* app = new TRouletteStandaloneApp();
    try {
        const int status = app->StartAndRun();
        delete app;
        return status;
    } catch (const gcn::Exception& e) {
        PrintToolkitException(e);
        return -5;
    } catch (...) {
        std::printf("Unhadled exception occoured\n");
        return -6;
    }
}
