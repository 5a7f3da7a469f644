#pragma once
// One queued pointer input, in window pixels.
namespace gcn {

class MouseInput {
public:
    enum { MOVED = 0, PRESSED, RELEASED, WHEEL_MOVED_DOWN, WHEEL_MOVED_UP };
    enum { EMPTY = 0, LEFT, RIGHT, MIDDLE };

    MouseInput() = default;
    MouseInput(unsigned int button, unsigned int type, int x, int y, int timeStamp)
        : mType(type), mButton(button), mTimeStamp(timeStamp), mX(x), mY(y)
    {
    }

    void setType(unsigned int type) { mType = type; }
    unsigned int getType() const { return mType; }
    void setButton(unsigned int button) { mButton = button; }
    unsigned int getButton() const { return mButton; }
    void setTimeStamp(int timeStamp) { mTimeStamp = timeStamp; }
    int getTimeStamp() const { return mTimeStamp; }
    void setX(int x) { mX = x; }
    int getX() const { return mX; }
    void setY(int y) { mY = y; }
    int getY() const { return mY; }

protected:
    unsigned int mType = MOVED;
    unsigned int mButton = EMPTY;
    int mTimeStamp = 0;
    int mX = 0;
    int mY = 0;
};

} // namespace gcn
