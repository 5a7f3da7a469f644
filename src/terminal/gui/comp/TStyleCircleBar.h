#pragma once
// The circular frequency chart of the statistics windows: one wedge per
// wheel pocket in wheel order, longer the more often its number came among
// the remembered results. Rendered into a screen-sized layer on refresh; the
// layer is copied over the screen at every frame.
#include <SDL2/SDL.h>

#include <vector>

#include "TStyleContainer.h"

class TStyleCircleBar : public TStyleContainer {
public:
    // The font is accepted and not kept.
    TStyleCircleBar(gcn::Container* parent, int x, int y, int w, int h, int doublezero, gcn::Font* font = nullptr);
    ~TStyleCircleBar() override;

    // 0 or less: no limit. What is held is not trimmed.
    void SetMemorySize(int size) { numbersSize = size; }
    void SetNumbersCount(int count);
    void addNumber(int n);
    void clearNumbers() { numbers.clear(); }
    // Draws the chart into the layer; nothing while the memory is empty.
    void refreshCircleBar();
    void draw(gcn::Graphics* graphics) override;
    void setAlpha(int alpha);
    // The layer's drawings and opacity.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleCircleBar); }

    // The number at a wheel position counted from the zero offset.
    int GetWinNumber(unsigned short ZeroNumberOffset, short WinSlot) const;
    // The wheel position of a number; -1 when it is not on this wheel.
    int GetWinNumberOffset(short WinNumber) const;
    // 0 black, 1 red, 3 green, -1 outside 0..37.
    static int numToColor(int num);
    // How often the number came over all remembered results, relative to
    // the most frequent one (0..1); 0 with nothing remembered.
    double getNumberPercentange(int numberIndex) const;

    int circleNumbersCount;
    int numbersSize = 100;
    std::vector<int> numbers;
    int doubleZero;
    SDL_Texture* mpCircleGraph = nullptr;

private:
    // Counts the layer's drawings: the layer stays, its pixels change.
    unsigned mLayerDrawings = 0;
    int mAlpha = 255;
};
