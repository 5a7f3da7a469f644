/*
 * Reaches the mixer's functions by name at run time, so that asking about the library never loads
 * it. When the library or function is not found, the queries return false or 0.
 */
#include "support/OpenedMixer.h"

#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>

#include "TSoundMachine.h"

void* OpenedMixer::Function(const char* name)
{
    // RTLD_NOLOAD gives a handle only if the library is already loaded, but still adds a
    // reference, hence the dlclose below.
    void* handle = dlopen(tavik_sdl2::TSoundMachine::MIXER_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return nullptr;
    void* function = dlsym(handle, name);
    dlclose(handle); // the sound machine's own reference keeps it
    return function;
}

bool OpenedMixer::Loaded()
{
    void* handle = dlopen(tavik_sdl2::TSoundMachine::MIXER_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        dlclose(handle);
    return handle != nullptr;
}

bool OpenedMixer::Open()
{
    // decltype only takes the function's type, so no link to the mixer is needed.
    auto query = reinterpret_cast<decltype(&Mix_QuerySpec)>(Function("Mix_QuerySpec"));
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return query != nullptr && query(&frequency, &format, &channels) != 0;
}

int OpenedMixer::Playing(int channel)
{
    auto playing = reinterpret_cast<decltype(&Mix_Playing)>(Function("Mix_Playing"));
    return playing != nullptr ? playing(channel) : 0;
}

int OpenedMixer::Volume(int channel)
{
    auto volume = reinterpret_cast<decltype(&Mix_Volume)>(Function("Mix_Volume"));
    // A volume of -1 reads the setting without changing it.
    return volume != nullptr ? volume(channel, -1) : 0;
}
