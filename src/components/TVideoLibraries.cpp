/*
 * Opens the FFmpeg libraries at run time and fills a table of function pointers from them, at most
 * once in the life of the program. The first Load runs Open, and the table is published through an
 * atomic pointer when every function was found. Loaded only reads that pointer. A failed first
 * attempt is final: later calls to Load return nullptr without trying again.
 */
#include "components/TVideoLibraries.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>

#include "TApplication.h"

namespace {

// The major number comes from the headers compiled against, so the library opened matches the
// declared function types. A major of 60 gives "libavcodec.so.60".
#define STATION_SONAME(library, major) "lib" #library ".so." AV_STRINGIFY(major)
// Opened in the order they stand on each other.
const char* const kLibraries[] = {
    STATION_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR),
    STATION_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR),
    STATION_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR),
    STATION_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR),
};
#undef STATION_SONAME

std::once_flag gOpenOnce;
TVideoLibraries gLibraries;
std::atomic<const TVideoLibraries*> gOpened{nullptr};

} // namespace

std::string TVideoLibraries::Open()
{
    void* handles[sizeof kLibraries / sizeof kLibraries[0]] = {};
    for (size_t i = 0; i < sizeof kLibraries / sizeof kLibraries[0]; ++i) {
        handles[i] = dlopen(kLibraries[i], RTLD_NOW | RTLD_GLOBAL);
        if (handles[i] == nullptr) {
            const char* error = dlerror();
            return error != nullptr ? error : kLibraries[i];
        }
    }
    // Each function from whichever library holds it.
    auto find = [&](const char* name) -> void* {
        for (void* handle : handles)
            if (void* function = dlsym(handle, name))
                return function;
        return nullptr;
    };
    std::string missing;
// Here name is both the member to fill and, as text, the symbol to look up. Two absent functions
// end up as "missing av_read_frame, sws_scale".
#define STATION_VIDEO_FIND(name)                                                                                       \
    name = reinterpret_cast<decltype(name)>(find(#name));                                                              \
    if (name == nullptr)                                                                                               \
        missing += (missing.empty() ? "" : ", ") + std::string(#name);
    STATION_VIDEO_FUNCTIONS(STATION_VIDEO_FIND)
#undef STATION_VIDEO_FIND
    return missing.empty() ? missing : "missing " + missing;
}

const TVideoLibraries* TVideoLibraries::Load()
{
    std::call_once(gOpenOnce, [] {
        const std::string error = gLibraries.Open();
        if (error.empty()) {
            // Stored after the table is filled, because Loaded reads it without passing through
            // call_once.
            gOpened = &gLibraries;
            return;
        }
        std::fprintf(stderr, "[AVI] The video libraries cannot be opened: %s\n", error.c_str());
        if (tavik_sdl2::pApp != nullptr)
            tavik_sdl2::pApp->WriteLog(tavik_sdl2::TLogType(4), "[AVI] The video libraries cannot be opened: " + error);
    });
    return gOpened.load();
}

const TVideoLibraries* TVideoLibraries::Loaded()
{
    return gOpened.load();
}
