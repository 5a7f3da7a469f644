/* Preloaded in sanitizer runs (scripts/run-sanitizers.sh): a library opened
   with dlopen stays loaded to the end of the process. The leak check at exit
   then still sees the memory that the library's globals hold, and names the
   library in a stack where it allocated; ThreadSanitizer never sees a
   library that it was told to ignore go away. */
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
