#pragma once
// The payload a service hands, as the data of a named action, to the player
// screen to have a text shown for some time. The producer may keep one
// payload and update it while the GUI reads it: text and time are guarded.
#include <SDL2/SDL.h>

#include <string>

class TGUIMessageData {
public:
    // With bDeleteAfterUse the receiver deletes the payload after showing it;
    // without, the producer owns it and may reuse it.
    explicit TGUIMessageData(bool bDeleteAfterUse);
    ~TGUIMessageData();
    TGUIMessageData(const TGUIMessageData&) = delete;
    TGUIMessageData& operator=(const TGUIMessageData&) = delete;

    void setText(const std::string& text);
    std::string getText();
    void setShowForMs(unsigned int ms);
    int getShowForMs();
    bool deleteAfterShow() const { return bTemporary; }

private:
    std::string mMessageText;
    int mShowForMs;
    SDL_mutex* mMutex;
    bool bTemporary;
};
