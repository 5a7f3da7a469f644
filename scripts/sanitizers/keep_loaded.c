/* Preloaded in sanitizer runs (scripts/run-sanitizers.sh): a library opened
   with dlopen stays loaded to the end of the process. The leak check at exit
   then still sees the memory that the library's globals hold, and names the
   library in a stack where it allocated; ThreadSanitizer never sees a
   library that it was told to ignore go away.

   It also answers the database engine's search for an ICU library at once.
   The engine tries a few hundred names (libicuuc.so.40 to .so.79 in two
   spellings, and the same for libicui18n) before the installed one. Under
   ThreadSanitizer every dlopen, even one that finds nothing, walks the list
   of loaded modules; on a loaded machine the first attach of each test
   process took minutes, and the station gave it up. A name that is in none
   of the library folders is asked of the loader only among the libraries
   already loaded: it fails as before, without the sanitizer's walk. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int dlclose(void* handle)
{
    (void)handle;
    return 0;
}

typedef void* (*open_fn)(const char*, int);

static open_fn next_open(void)
{
    static open_fn next;
    if (next == NULL)
        next = (open_fn)dlsym(RTLD_NEXT, "dlopen");
    return next;
}

/* The C library's own dlopen, past the sanitizer's interceptor. */
static open_fn libc_open(void)
{
    static open_fn libc;
    if (libc == NULL) {
        void* handle = next_open()("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (handle != NULL)
            libc = (open_fn)dlsym(handle, "dlopen");
    }
    return libc;
}

static int in_folder(const char* folder, size_t length, const char* name)
{
    char path[PATH_MAX];
    if (length == 0 || length + strlen(name) + 2 > sizeof path)
        return 0;
    memcpy(path, folder, length);
    path[length] = '/';
    strcpy(path + length + 1, name);
    return access(path, F_OK) == 0;
}

static int in_any_folder(const char* name)
{
    static const char* const folders[] = {"/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib",
                                          "/usr/lib", "/usr/local/lib"};
    for (size_t i = 0; i < sizeof folders / sizeof folders[0]; ++i)
        if (in_folder(folders[i], strlen(folders[i]), name))
            return 1;
    const char* list = getenv("LD_LIBRARY_PATH");
    while (list != NULL && *list != '\0') {
        const char* end = strchr(list, ':');
        size_t length = end != NULL ? (size_t)(end - list) : strlen(list);
        if (in_folder(list, length, name))
            return 1;
        list = end != NULL ? end + 1 : NULL;
    }
    return 0;
}

void* dlopen(const char* name, int flags)
{
    if (name != NULL && strncmp(name, "libicu", 6) == 0 && strchr(name, '/') == NULL && !in_any_folder(name)) {
        open_fn libc = libc_open();
        /* RTLD_NOLOAD: nothing new is loaded behind the sanitizer's back. */
        if (libc != NULL)
            return libc(name, flags | RTLD_NOLOAD);
    }
    return next_open()(name, flags);
}
