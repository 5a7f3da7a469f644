#pragma once
// Base of every long-lived service of the station. A module has a unique
// name, is registered with the application object and is unloaded and
// deleted by it at the end.
#include <atomic>
#include <string>

namespace tavik_sdl2 {

class TApplication;

class TAppModule {
public:
    // Ioctl id with which the application offers an SDL event; the parameter
    // is the address of the event and a result of 1 takes it.
    static constexpr unsigned int IOCTL_SDL_EVENT = 1;

    TAppModule() = default;
    virtual ~TAppModule() = default;
    TAppModule(const TAppModule&) = delete;
    TAppModule& operator=(const TAppModule&) = delete;

    virtual bool ReadyToExit() const { return true; }
    virtual int Load(void* initData) = 0;
    virtual int Unload() { return 0; }
    virtual int Poll() { return -1; }
    virtual int Open() { return -1; }
    virtual int Close() { return -1; }
    virtual void RequestClose() {}
    virtual int Write(const void* bytes, int count);
    virtual int Read(void* buffer, int count);
    virtual int Ioctl(unsigned int id, unsigned long param);
    virtual void Enable();
    virtual void OnEnable() {}
    virtual void Disable();
    virtual void OnDisable() {}
    virtual std::string GetVersion() { return "0"; }

    // Registers the module with the application under the name and loads
    // it at once when initData is not null. -1 without application or name.
    int Init(TApplication* app, const std::string& name, void* initData, int priority);
    // Unloads, unregisters and deletes the module; -1 when never registered.
    int Destroy();
    bool IsEnabled() const { return Enabled != 0; }

    const std::string& Name() const { return ModuleName; }
    TApplication* Application() const { return pApplication; }

protected:
    std::string ModuleName;
    TApplication* pApplication = nullptr;
    // Written by the logic thread, read by the modules' own threads.
    std::atomic<int> Enabled{0};
};

} // namespace tavik_sdl2
