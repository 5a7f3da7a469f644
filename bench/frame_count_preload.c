/* Counts the frames a program presents, for bench/station_start_idle.sh:
 * loaded with LD_PRELOAD, it passes every SDL_RenderPresent (a whole frame)
 * and SDL_UpdateWindowSurfaceRects (a frame presented in part) on to SDL and
 * writes the running count into the file FRAME_COUNT_FILE names. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

typedef void (*PresentFn)(void*);
typedef int (*UpdateRectsFn)(void*, const void*, int);

static void Count(void)
{
    static unsigned long long frames;
    static int fd = -2;
    if (fd == -2) {
        const char* path = getenv("FRAME_COUNT_FILE");
        fd = path != NULL ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    }
    ++frames;
    if (fd >= 0) {
        char text[32];
        const int n = snprintf(text, sizeof text, "%20llu\n", frames);
        if (pwrite(fd, text, (size_t)n, 0) != n)
            fd = -1;
    }
}

void SDL_RenderPresent(void* renderer)
{
    static PresentFn present;
    if (present == NULL)
        present = (PresentFn)dlsym(RTLD_NEXT, "SDL_RenderPresent");
    present(renderer);
    Count();
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count)
{
    static UpdateRectsFn update;
    if (update == NULL)
        update = (UpdateRectsFn)dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    const int result = update(window, rects, count);
    Count();
    return result;
}
