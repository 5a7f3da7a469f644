#pragma once
// A state of a TStateAutomat. Derived states override the hooks; the
// automaton counts and stamps each enter, exit and execution.
#include <cstdint>
#include <mutex>
#include <string>

namespace tavik_sdl2 {

class TStateAutomat;

class TSAState {
public:
    static constexpr size_t MAX_FORMAT_LENGTH = 2000;
    static constexpr size_t FORMAT_BUFFER_SIZE = 2048;

    explicit TSAState(TStateAutomat* automat);
    virtual ~TSAState();
    TSAState(const TSAState&) = delete;
    TSAState& operator=(const TSAState&) = delete;

    // OnCreate runs once per state object, OnEnter on every entry. The
    // results are not used by the automaton.
    virtual int OnCreate() { return 0; }
    virtual int OnDestroy() { return 0; }
    virtual int OnEnter() { return 0; }
    virtual int OnExit() { return 0; }
    virtual int OnExecute() { return 0; }
    // Called before the description changes.
    virtual void OnDescriptionChange(const std::string& oldDescription, const std::string& newDescription);

    int64_t GetStateID();
    std::string GetDescription();
    TStateAutomat* GetSA();

    void SetDescription(const std::string& description);
    // Nothing for a null format or one longer than 2000 characters.
    void SetDescription(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void SetStateID(int64_t id, const std::string& description);
    // Nothing at all, not even the id, for a null or over-long format.
    void SetStateID(int64_t id, const char* format, ...) __attribute__((format(printf, 3, 4)));

    bool OnCreateExecuted;
    uint32_t OnEnterCounter;
    uint32_t OnExitCounter;
    uint32_t OnExecuteCounter;
    uint32_t OnCreateTimestamp;
    uint32_t OnEnterTimestamp;
    int64_t CustomCounter1, CustomCounter2, CustomCounter3, CustomCounter4, CustomCounter5;
    uint32_t CustomTimer1, CustomTimer2, CustomTimer3;

private:
    // Guards the id, the description and the owner.
    std::recursive_mutex MyLock;
    int64_t StateID;
    std::string StateDesc;
    TStateAutomat* pSA;
};

} // namespace tavik_sdl2
