/*
 * Keeps a state's id, description and owner behind one recursive lock, beside public counters and
 * timers that are not locked here. The printf-style setters first build the text without the lock,
 * then hand it to the std::string overloads, which store it.
 */
#include "TSAState.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Ticks.h"

namespace tavik_sdl2 {

namespace {
// Formats through the fixed-size buffer; false for a null or over-long format.
bool FormatLimited(std::string& text, const char* format, va_list args)
{
    // The limit applies to the format, not the result: long arguments can still exceed the buffer,
    // and vsnprintf then cuts the text at 2047 characters.
    if (!format || std::strlen(format) > TSAState::MAX_FORMAT_LENGTH)
        return false;
    char buffer[TSAState::FORMAT_BUFFER_SIZE];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    text = buffer;
    return true;
}
} // namespace

TSAState::TSAState(TStateAutomat* automat)
    : OnCreateExecuted(false),
      OnEnterCounter(0),
      OnExitCounter(0),
      OnExecuteCounter(0),
      OnCreateTimestamp(GetTicks()),
      OnEnterTimestamp(0),
      CustomCounter1(0), CustomCounter2(0), CustomCounter3(0), CustomCounter4(0), CustomCounter5(0),
      CustomTimer1(0), CustomTimer2(0), CustomTimer3(0),
      StateID(-1),
      pSA(automat)
{
}

TSAState::~TSAState() = default;

void TSAState::OnDescriptionChange(const std::string&, const std::string&) {}

int64_t TSAState::GetStateID()
{
    std::lock_guard<std::recursive_mutex> lock(MyLock);
    return StateID;
}

std::string TSAState::GetDescription()
{
    std::lock_guard<std::recursive_mutex> lock(MyLock);
    return StateDesc;
}

TStateAutomat* TSAState::GetSA()
{
    std::lock_guard<std::recursive_mutex> lock(MyLock);
    return pSA;
}

void TSAState::SetDescription(const std::string& description)
{
    std::lock_guard<std::recursive_mutex> lock(MyLock);
    // Runs with the lock held and before the assignment, so GetDescription called from the hook
    // still returns the old text.
    OnDescriptionChange(StateDesc, description);
    StateDesc = description;
}

void TSAState::SetDescription(const char* format, ...)
{
    std::string text;
    va_list args;
    va_start(args, format);
    const bool formatted = FormatLimited(text, format, args);
    va_end(args);
    if (formatted)
        SetDescription(text);
}

void TSAState::SetStateID(int64_t id, const std::string& description)
{
    // Held across both changes; SetDescription locks again on the same thread, which needs the
    // recursive mutex.
    std::lock_guard<std::recursive_mutex> lock(MyLock);
    StateID = id;
    // An empty description keeps the old one and changes only the id.
    if (!description.empty())
        SetDescription(description);
}

void TSAState::SetStateID(int64_t id, const char* format, ...)
{
    std::string text;
    va_list args;
    va_start(args, format);
    const bool formatted = FormatLimited(text, format, args);
    va_end(args);
    if (formatted)
        SetStateID(id, text);
}

} // namespace tavik_sdl2
