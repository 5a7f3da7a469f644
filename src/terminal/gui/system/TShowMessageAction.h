#pragma once
// The handlers that turn a named action into a message: three catalogue ids
// (top, centre, bottom line) and a show time. An id of 1 or more is a
// catalogue text, -1 and 0 an empty line, and -2 the line that carries the
// action's data (a number, or an amount in credits for the money actions).
#include <string>

#include "TActionHandler.h"

class TAnyGameClient;
class TLangMessages;
class TSystemGUI;

// The three lines a handler shows; show false when it shows nothing.
struct TMessageLines {
    bool show = false;
    std::string top, centre, bottom;
    int topId = 0, centreId = 0, bottomId = 0;
};

// The ids, the time and the modules both kinds of handler use; the GUI
// module is the user data.
class TMessageActionBase : public tavik_sdl2::TActionHandler {
public:
    TMessageActionBase(int top, int middle, int bottom, unsigned int timeMs, TSystemGUI* gui);

    // Some line has a text to show: a line's own, or its id's in the
    // catalogue. A message without one is logged, never shown empty.
    bool HasText(const TMessageLines& lines) const;

    TAnyGameClient* pClient = nullptr;
    TLangMessages* pLM = nullptr;
    int topID;
    int midID;
    int bottomID;
    unsigned int time;
};

class TShowMessageAction : public TMessageActionBase {
public:
    using TMessageActionBase::TMessageActionBase;
    void execute(std::string name, void* actionData) override;
    // What the message box would show for the action and its data.
    TMessageLines Lines(const std::string& name, void* actionData) const;
};

class TShowPopupMessageAction : public TMessageActionBase {
public:
    using TMessageActionBase::TMessageActionBase;
    void execute(std::string name, void* actionData) override;
    TMessageLines Lines(void* actionData) const;
};
