#pragma once
// A fixed grid of text cells (columns x lines) in a skinned container, with
// a 200 ms fade of the whole box in and out and an optional time after
// which the box fades out by itself.
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "TAnimation.h"
#include "TLifeToken.h"
#include "TStyleContainer.h"
#include "TStyleLabel.h"

class TLBCell : public TStyleLabel {
public:
    TLBCell(const std::string& caption, int width, int height, int column, int line);
    ~TLBCell() override = default;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TLBCell); }

    int cX;
    int cY;
    bool columnVisible = true;
    bool lineVisible = true;
};

class TStyleListBox : public TStyleContainer {
public:
    TStyleListBox(gcn::Container* parent, int x, int y, int width, int height, int columns, int lines,
                  int topOffset, int borderWidthPixels);
    ~TStyleListBox() override;

    void draw(gcn::Graphics* graphics) override;
    void drawLogic(gcn::Graphics* graphics) override;
    // A running fade moves.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleListBox); }

    void SetCellCaption(int column, int line, const std::string& text, int messageId);
    std::string GetCellCaption(int column, int line);
    void SetCellBackgroundColor(int column, int line, const gcn::Color& color);
    int SetCellFontColor(int column, int line, const gcn::Color& color);
    int SetCellAligment(int column, int line, unsigned int alignment);
    int SetCellWidth(int column, int line, int value);
    int SetCellHeight(int column, int line, int value);
    int SetCellX(int column, int line, int value);
    int SetCellY(int column, int line, int value);
    int GetCellWidth(int column, int line);
    int GetCellHeight(int column, int line);
    int GetCellX(int column, int line);
    int GetCellY(int column, int line);
    TLBCell* GetCell(int column, int line);
    int SetCellFont(int column, int line, gcn::Font* font);

    void SetColumnVisible(int column, bool visible, int columnGap);
    void SetLineVisible(int line, bool visible);
    void AutoDistributeColumns(bool keepWidths, int columnGap);
    void AutoDistributeLines();
    int VisibleColumnsCount();
    int VisibleLinesCount();
    int VisibleColumnsWidth();

    int Show();
    int Hide();
    int ShowNow();
    int HideNow();
    void ShowForTime(int timeMs, int blinkInterval);
    void fadeIn();
    void fadeOut(uint32_t start);
    virtual void OnFadeInStart() {}
    virtual void OnFadeInEnd();
    virtual void OnFadeOutStart() {}
    virtual void OnFadeOutEnd();

    int Columns() const { return mColumns; }
    int Lines() const { return mLines; }
    bool IsFadingIn() const { return mFadingIn; }
    bool IsFadingOut() const { return mFadingOut; }
    uint32_t ShownUntil() const { return mShownUntil; }

    std::vector<TLBCell*> Cells;
    int Alpha = 255;

protected:
    // Turns a running fade the other way from the opacity it reached.
    void StartFade(bool reverse, uint32_t start);

    int mColumns;
    int mLines;
    int mBorderWidthPixels;
    tavik_sdl2::TAnimation mFadeAnimation;
    bool mFadingOut = false;
    bool mFadingIn = false;
    uint32_t mShownUntil = 0;
    // Fades wait for the draw thread; one still queued when the box goes
    // does nothing.
    tavik_sdl2::TLifeToken mLife;
};
