/* Counts the SQL statements a program executes, for bench/station_start.sh
 * (COUNT_STATEMENTS=1): loaded with LD_PRELOAD, it passes every prepare and
 * execute on to the Firebird client and writes the running counts into the
 * file STATEMENT_COUNT_FILE names: all executions, then those of a statement
 * that reads one setting (GET_PARAM). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef long Status;
typedef unsigned int Handle;
typedef Status (*PrepareFn)(Status*, Handle*, Handle*, unsigned short, const char*, unsigned short, void*);
typedef Status (*ExecuteFn)(Status*, Handle*, Handle*, unsigned short, const void*);
typedef Status (*Execute2Fn)(Status*, Handle*, Handle*, unsigned short, const void*, const void*);

/* Handles of the prepared setting reads; a handle prepared anew with other
 * text leaves the set. */
#define SLOTS 256
static Handle settingReads[SLOTS];
static pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
static unsigned long long executed, settingsRead;
/* The client's own isc_dsql_execute calls isc_dsql_execute2: one count. */
static __thread int inside;

static int FindSlot(Handle handle)
{
    for (int i = 0; i < SLOTS; ++i)
        if (settingReads[i] == handle)
            return i;
    return -1;
}

static void Write(void)
{
    static int fd = -2;
    if (fd == -2) {
        const char* path = getenv("STATEMENT_COUNT_FILE");
        fd = path != NULL ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    }
    if (fd >= 0) {
        char text[48];
        const int n = snprintf(text, sizeof text, "%20llu %20llu\n", executed, settingsRead);
        if (pwrite(fd, text, (size_t)n, 0) != n)
            fd = -1;
    }
}

static void Count(const Handle* statement)
{
    pthread_mutex_lock(&mutex);
    ++executed;
    if (statement != NULL && *statement != 0 && FindSlot(*statement) >= 0)
        ++settingsRead;
    Write();
    pthread_mutex_unlock(&mutex);
}

Status isc_dsql_prepare(Status* status, Handle* transaction, Handle* statement, unsigned short length,
                        const char* text, unsigned short dialect, void* out)
{
    static PrepareFn prepare;
    if (prepare == NULL)
        prepare = (PrepareFn)dlsym(RTLD_NEXT, "isc_dsql_prepare");
    const Status result = prepare(status, transaction, statement, length, text, dialect, out);
    if (statement != NULL && *statement != 0) {
        pthread_mutex_lock(&mutex);
        const int slot = FindSlot(*statement);
        const int reads = text != NULL && strstr(text, "GET_PARAM(") != NULL;
        if (reads && slot < 0) {
            const int free = FindSlot(0);
            if (free >= 0)
                settingReads[free] = *statement;
        } else if (!reads && slot >= 0) {
            settingReads[slot] = 0;
        }
        pthread_mutex_unlock(&mutex);
    }
    return result;
}

Status isc_dsql_execute(Status* status, Handle* transaction, Handle* statement, unsigned short dialect,
                        const void* in)
{
    static ExecuteFn execute;
    if (execute == NULL)
        execute = (ExecuteFn)dlsym(RTLD_NEXT, "isc_dsql_execute");
    if (inside++ == 0)
        Count(statement);
    const Status result = execute(status, transaction, statement, dialect, in);
    --inside;
    return result;
}

Status isc_dsql_execute2(Status* status, Handle* transaction, Handle* statement, unsigned short dialect,
                         const void* in, const void* out)
{
    static Execute2Fn execute;
    if (execute == NULL)
        execute = (Execute2Fn)dlsym(RTLD_NEXT, "isc_dsql_execute2");
    if (inside++ == 0)
        Count(statement);
    const Status result = execute(status, transaction, statement, dialect, in, out);
    --inside;
    return result;
}
