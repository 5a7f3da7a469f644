#pragma once
// The tests' look into the mixer library the sound machine opened: the
// test programs do not load it themselves, as the station does not before
// its first open of the audio. Each look finds nothing while it is not open.
class OpenedMixer {
public:
    // The library is in the process.
    static bool Loaded();
    // An audio device is open.
    static bool Open();
    // Channels playing (-1: all).
    static int Playing(int channel);
    // A channel's volume, 0..128 (-1: the average).
    static int Volume(int channel);

private:
    static void* Function(const char* name);
};
