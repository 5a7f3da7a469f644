#pragma once
// A tower-light controller: turns the game client's state into one light
// sequence and publishes it every poll; the publisher sends it on only when
// the sequence changed.
class TAnyGameClient;

class TSemaphoreController {
public:
    virtual ~TSemaphoreController() = default;
    virtual void Update(TAnyGameClient* client) = 0;
};
