// The precompiled header of the station library: the standard library, SDL
// and the application framework, which nearly every source includes (the
// framework header alone is over 100k lines once preprocessed).
// Sources still include what they use: a build with -DSTATION_PCH=OFF
// compiles each without it.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>

#include "TApplication.h"
