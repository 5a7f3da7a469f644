#pragma once
// Base of everything the GUI module draws straight on the renderer: a
// rectangle on screen with an optional texture, rotation, opacity, a visible
// flag, a name, a parent and an ordered list of children it owns, and a
// 500 ms fade in and out. Drawing runs on the draw thread; mainLogic on the
// logic thread while it holds the draw mutex. No lock of its own.
//
// Change marking: the GUI module draws and presents a frame only when
// something on screen changed. The setters below mark the frame, and the
// module compares the drawn state of the visible components from turn to
// turn. A component that draws more than that state folds the rest in
// FoldOwnState() (or marks each change with MarkChanged()), marks every turn
// its own animation moves, and answers true from MarksItsChanges().
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "TAnimation.h"
#include "TGuiComponentList.h"

namespace tavik_sdl2 {

class TGuiComponent {
public:
    // Blend modes in the component's numbering (SDL's none, blend, add, mod).
    enum BlendMode { BLEND_NONE = 0, BLEND_BLEND = 1, BLEND_ADD = 2, BLEND_MOD = 3 };
    static constexpr long FADE_DURATION_MS = 500;

    // The renderer is not kept: drawing uses the application GUI module's.
    TGuiComponent(SDL_Renderer* renderer, int x, int y, int width, int height, const std::string& name);
    // Deletes the children.
    virtual ~TGuiComponent();
    TGuiComponent(const TGuiComponent&) = delete;
    TGuiComponent& operator=(const TGuiComponent&) = delete;

    // Once, when added to a module or a parent; non-zero reports a failure.
    virtual int load() { return 0; }
    // Draws the texture and the visible children; swallows every exception.
    virtual void draw();
    // Draw-thread work before drawing: advances the fade, then visible children.
    virtual void drawLogic();
    // Logic-thread work: every child, visible or not.
    virtual void mainLogic();

    // The next frame is drawn (any thread).
    void MarkChanged();
    // Whether every change of what this component draws marks the frame or
    // shows in its folded state. A plain component draws only its state
    // below, which the module compares; a derived class that draws more
    // answers false until it folds or marks its own changes, and the module
    // then draws every frame while it is visible.
    virtual bool MarksItsChanges() const;
    // Folds this component's drawn state, and that of its visible children,
    // into the hash; false when one of them does not mark its changes.
    bool FoldDrawnState(uint64_t& hash) const;
    // Where this component, drawn as it is now, leaves nothing of what lies
    // under it to be seen (window coordinates); false where it covers no
    // rectangle. A plain component covers what its topmost covering child
    // covers, while it is shown fully opaque itself.
    virtual bool OpaqueArea(SDL_Rect& area) const;

    // For a child, x and y are offsets from the parent.
    virtual void setX(int x);
    virtual void setY(int y);
    virtual void setWidth(int width);
    virtual void setHeight(int height);
    virtual void setAngle(double angle);
    virtual void setAlpha(int alpha);
    virtual int16_t getX();
    virtual int16_t getY();
    virtual int16_t getWidth();
    virtual int16_t getHeight();
    virtual double getAngle();
    virtual SDL_Rect getSrcRect();
    virtual void setSrcRect(SDL_Rect rect);
    virtual SDL_Rect getDestRect();
    virtual void setDestRect(SDL_Rect rect);
    virtual void setDestPos(int x, int y);
    virtual void onShow() {}
    virtual void onHide() {}
    virtual void OnFadeOutStart();
    virtual void OnFadeOutEnd();
    virtual void OnFadeInStart();
    virtual void OnFadeInEnd();

    int alpha() const { return mAlpha; }
    bool isVisible() const { return mVisible; }
    std::string getName() const { return mName; }
    SDL_Texture* GetTargetTexture() const { return mpTargetTexture; }
    TGuiComponent* getParent() const { return mpParent; }
    void setParent(TGuiComponent* parent) { mpParent = parent; }

    // Sets the texture's blend mode from the component's numbering; other
    // values are ignored.
    void setBlendMode(int mode);
    // 0 without a texture; -1 for a mode outside the component's numbering.
    int getBlendMode() const;

    void Show();
    void Hide();
    void _setVisible(bool visible);

    // A fade continues from the opacity reached when it reverses another.
    void fadeIn();
    void fadeOut();

    TGuiComponent* AddComponent(TGuiComponent* component);
    bool RemoveComponent(TGuiComponent* component, bool deleteInstance);
    bool RemoveComponent(const std::string& name, bool deleteInstance);
    TGuiComponent* FindComponentByName(const std::string& name) const;
    bool FindComponent(const TGuiComponent* component) const;
    bool BringComponentToFront(TGuiComponent* component);
    bool SendComponentToBack(TGuiComponent* component);

    // The renderer of the application's GUI module, or null.
    SDL_Renderer* GetRenderer() const;

    bool mFadingOut;
    bool mFadingIn;
    int mOrigPosX;
    int mOrigPosY;

protected:
    // Starts the fade tween forwards (fade-in) or reversed (fade-out).
    void StartFade(bool reverse);

    // What a derived class draws beyond the base state (its text, font,
    // frame, own textures...), folded with FoldValue. Draw thread.
    virtual void FoldOwnState(uint64_t& /*hash*/) const {}
    static void FoldBytes(uint64_t& hash, const void* data, size_t size);
    template <class T>
    static void FoldValue(uint64_t& hash, const T& value)
    {
        static_assert(std::is_trivially_copyable<T>::value, "fold the parts of a composite value");
        FoldBytes(hash, &value, sizeof(T));
    }
    static void FoldValue(uint64_t& hash, const std::string& text);

    TGuiComponent* mpParent;
    TGuiComponentList GuiComponentList;
    TAnimation mFadeAnimation;

public:
    SDL_Texture* mpTargetTexture;
    int mTargetTextureBlendMode;
    SDL_Rect mSrcRect;
    SDL_Rect mDestRect;
    double mAngle;
    bool mVisible;
    int mAlpha;
    int mDestPosX;
    int mDestPosY;
    bool mIncreaseX;
    bool mIncreaseY;
    std::string mName;
};

} // namespace tavik_sdl2
