// The module registry of the application object.
#include "TApplication.h"

#include "TAppGuiModule.h"

#include <exception>

namespace tavik_sdl2 {

int TApplication::AddModule(TAppModule* module, int priority)
{
    if (module == nullptr)
        return -1;
    // The module is whole when it is listed: what Init set before this call
    // is seen by every thread that finds it under the lock.
    std::lock_guard<std::mutex> lock(mModuleMutex);
    if (FindModule(module->Name()) != nullptr)
        return -2;
    auto it = ModuleList.begin();
    while (it != ModuleList.end() && it->second >= priority)
        ++it;
    ModuleList.insert(it, std::make_pair(module, priority));
    return 0;
}

int TApplication::DropModule(TAppModule* module)
{
    if (module == nullptr)
        return -1;
    std::lock_guard<std::mutex> lock(mModuleMutex);
    for (auto it = ModuleList.begin(); it != ModuleList.end(); ++it) {
        if (it->first == module) {
            ModuleList.erase(it);
            return 0;
        }
    }
    return -2;
}

int TApplication::DropModule(const std::string& name)
{
    if (name.empty())
        return -1;
    std::lock_guard<std::mutex> lock(mModuleMutex);
    for (auto it = ModuleList.begin(); it != ModuleList.end(); ++it) {
        if (it->first->Name() == name) {
            ModuleList.erase(it);
            return 0;
        }
    }
    return -2;
}

TAppModule* TApplication::GetModuleByName(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mModuleMutex);
    return FindModule(name);
}

std::list<std::pair<TAppModule*, int>> TApplication::ModuleSnapshot() const
{
    std::lock_guard<std::mutex> lock(mModuleMutex);
    return ModuleList;
}

TAppModule* TApplication::FindModule(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    for (const auto& entry : ModuleList) {
        if (entry.first->Name() == name)
            return entry.first;
    }
    for (const auto& entry : ModuleList) {
        if (entry.first->Name().compare(0, name.size(), name) == 0)
            return entry.first;
    }
    return nullptr;
}

int TApplication::DestroyModules()
{
    int failures = 0;
    // Each module leaves the registry before it unloads, so an Unload that
    // destroys another module never leaves a dangling entry behind.
    for (;;) {
        TAppModule* module;
        {
            std::lock_guard<std::mutex> lock(mModuleMutex);
            if (ModuleList.empty())
                break;
            module = ModuleList.back().first;
            ModuleList.pop_back();
        }
        try {
            std::string name = module->Name();
            int result = module->Unload();
            if (result == 0)
                TLogManager::WriteLog(4, 0, "Module %s shut down successfully!", name.c_str());
            else
                TLogManager::WriteLog(4, 0, "Module %s closed with non-0 exit code %d!", name.c_str(), result);
        } catch (...) {
            ++failures;
            continue;
        }
        ForgetModule(module);
        delete module;
    }
    return failures;
}

void TApplication::ForgetModule(TAppModule* module)
{
    if (module == nullptr)
        return;
    // Adapters remember the object as their own class saw it: the module
    // base or the whole object, which differ under multiple inheritance.
    const void* asModule = module;
    const void* asObject = dynamic_cast<const void*>(module);
    for (const void* related : {asModule, asObject}) {
        UnregisterAllActionHandlersByRelatedObject(related, true);
        RemoveTimedTasksOf(related);
        if (asObject == asModule)
            break;
    }
    RemoveEventListener(module);
    if (pAppGUI != nullptr && module == static_cast<TAppModule*>(pAppGUI))
        pAppGUI = nullptr;
}

} // namespace tavik_sdl2
