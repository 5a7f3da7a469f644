#pragma once
// One finger movement on the touch screen, carried by pointer in an SDL user
// event. Reference counted: the producer holds the first reference for the
// event, and every holder releases its own with decRef. The event pump
// releases the producer's reference once every listener has seen the event;
// the toolkit input adds one for the key it queues, which the GUI object
// releases after distributing it (or the input when it is destroyed first).
#include <atomic>
#include <cstdint>

struct TSwipeData {
    enum EDirection { START = 0, STOP = 1, LEFT = 2, RIGHT = 3, UP = 4, DOWN = 5 };
    struct Point {
        int x = 0;
        int y = 0;
    };
    struct Vector {
        double x = 0.0;
        double y = 0.0;
    };

    TSwipeData() = default;
    TSwipeData(int direction, Point startPos, Point position, Point relativeDiff, Point startDiff, double speed,
               double velocityX, double velocityY)
        : Direction(direction), StartPos(startPos), Position(position), RelativeDiff(relativeDiff),
          StartDiff(startDiff), Speed(speed)
    {
        Velocity.x = velocityX;
        Velocity.y = velocityY;
    }
    TSwipeData(const TSwipeData&) = delete;
    TSwipeData& operator=(const TSwipeData&) = delete;

    int Direction = START;
    Point StartPos;
    Point Position;
    Point RelativeDiff;
    Point StartDiff;
    double Speed = 0.0;
    Vector Velocity;
    uint32_t StartTS = 0;
    uint32_t EndTS = 0;
    // Holders may sit on different threads (driver, event pump, logic).
    std::atomic<uint32_t> ReferenceCounter{1};

    void incRef() { ++ReferenceCounter; }
    // Deletes the record when the last reference goes. Records are created
    // with new.
    void decRef()
    {
        if (ReferenceCounter-- == 1)
            delete this;
    }
};
